// Menus and screens: short, soft and dry, since they sound on nearly every tap.
#include "sounds.hpp"

namespace sound_gen {

// A round pop that falls in pitch, with a tick of noise for the finger's contact.
Sound MenuButtonDown() {
    Sound sound(kEffectRate, 0.09);
    AddTone(sound, 0, 0.09, Wave::Sine, Glide(900, 380, 0.05), Pluck(0.001, 0.02));
    AddFilteredNoise(sound, 0, 0.02, 11, Filter(Filter::Kind::BandPass, 1.5), Constant(3500),
                     Pluck(0.0005, 0.004, 0.6));
    return sound;
}

// The press's answer: lighter, and rising where the press falls.
Sound MenuButtonUp() {
    Sound sound(kEffectRate, 0.08);
    AddTone(sound, 0, 0.08, Wave::Sine, Glide(500, 950, 0.04), Pluck(0.001, 0.016, 0.8));
    AddFilteredNoise(sound, 0, 0.015, 12, Filter(Filter::Kind::BandPass, 1.5), Constant(5000),
                     Pluck(0.0005, 0.003, 0.4));
    return sound;
}

// A faint detent tick, quiet enough to repeat many times a second.
Sound MenuScroll() {
    Sound sound(kEffectRate, 0.04);
    AddFilteredNoise(sound, 0, 0.03, 13, Filter(Filter::Kind::BandPass, 3), Constant(2800), Pluck(0.0005, 0.005));
    AddTone(sound, 0, 0.03, Wave::Sine, Constant(2600), Pluck(0.0005, 0.004, 0.3));
    return sound;
}

// A bubble that swells upward as the panel grows, with a glint as it settles.
Sound Popup() {
    Sound sound(kEffectRate, 0.34);
    AddTone(sound, 0, 0.2, Wave::Sine, Glide(260, 780, 0.11), Pluck(0.006, 0.07));
    AddTone(sound, 0, 0.2, Wave::Triangle, Glide(520, 1560, 0.11), Pluck(0.006, 0.05, 0.15));
    AddBell(sound, 0.08, NoteHz(88), 0.26, 0.25);
    return sound;
}

// Air brushed aside as a panel slides in.
Sound SlideOpen() {
    Sound sound(kEffectRate, 0.32);
    AddFilteredNoise(sound, 0, 0.32, 14, Filter(Filter::Kind::BandPass, 1.2), Glide(500, 2600, 0.28),
                     Swell(0.12, 0.32, 0.2));
    AddFilteredNoise(sound, 0, 0.32, 15, Filter(Filter::Kind::LowPass), Constant(400), Swell(0.1, 0.32, 0.2, 0.5));
    return sound;
}

// "Uh-uh": two low buzzing notes, the second lower, for a refused purchase.
Sound Error() {
    Sound sound(kEffectRate, 0.42);
    for (const Note& n : {Note{0, 0.13, 58}, Note{0.17, 0.22, 53}}) {
        AddTone(sound, n.start, n.length, Wave::Square, Constant(NoteHz(n.midi)), Swell(0.005, n.length, 0.04, 0.35));
        AddTone(sound, n.start, n.length, Wave::Sine, Constant(NoteHz(n.midi)), Swell(0.005, n.length, 0.04, 0.6));
    }
    return sound;
}

// The clock of the continue countdown: a bright tick on the whole seconds...
Sound Tick() {
    Sound sound(kEffectRate, 0.05);
    AddTone(sound, 0, 0.05, Wave::Sine, Constant(2000), Pluck(0.0003, 0.006));
    AddFilteredNoise(sound, 0, 0.01, 16, Filter(Filter::Kind::HighPass), Constant(3000), Pluck(0.0003, 0.002, 0.5));
    return sound;
}

// ...and a darker, woodier tock on the half seconds.
Sound Tock() {
    Sound sound(kEffectRate, 0.06);
    AddTone(sound, 0, 0.06, Wave::Sine, Constant(1000), Pluck(0.0003, 0.01));
    AddTone(sound, 0, 0.04, Wave::Sine, Constant(1510), Pluck(0.0003, 0.005, 0.3));
    AddFilteredNoise(sound, 0, 0.012, 17, Filter(Filter::Kind::BandPass, 1.5), Constant(1500),
                     Pluck(0.0003, 0.003, 0.5));
    return sound;
}

}  // namespace sound_gen
