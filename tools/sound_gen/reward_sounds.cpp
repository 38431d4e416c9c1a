// The yard and the rewards: bells, coins and chords in C major, brighter the
// bigger the reward.
#include "sounds.hpp"

namespace sound_gen {
namespace {

// A coin: two inharmonic rings a little over a fourth apart, and the clink that strikes them.
void AddCoin(Sound& sound, double start, double hz, double gain) {
    AddTone(sound, start, 0.35, Wave::Sine, Constant(hz), Pluck(0.0005, 0.09, gain));
    AddTone(sound, start, 0.3, Wave::Sine, Constant(hz * 1.42), Pluck(0.0005, 0.06, 0.6 * gain));
    AddFilteredNoise(sound, start, 0.01, 71, Filter(Filter::Kind::HighPass), Constant(6000),
                     Pluck(0.0003, 0.002, 0.5 * gain));
}

// Bells one after another, `spacing` seconds apart.
void AddBellRun(Sound& sound, double start, double spacing, std::initializer_list<double> notes, double length,
                double gain) {
    double at = start;
    for (double note : notes) {
        AddBell(sound, at, NoteHz(note), length, gain);
        at += spacing;
    }
}

void AddChord(Sound& sound, double start, double length, std::initializer_list<double> notes, double gain) {
    for (double note : notes) {
        AddTone(sound, start, length, Wave::Triangle, Vibrato(NoteHz(note), 5, 0.08, 0.15),
                Swell(0.01, length, length * 0.6, gain));
    }
}

}  // namespace

// Something good happened: a bright run up the chord to a ringing top.
Sound HappySuccess() {
    Sound sound(kEffectRate, 0.8);
    const double run[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) {
        AddBell(sound, 0.07 * i, NoteHz(run[i]), 0.35, 0.5);
        AddTone(sound, 0.07 * i, 0.2, Wave::Triangle, Constant(NoteHz(run[i])), Pluck(0.003, 0.06, 0.3));
    }
    AddBell(sound, 0.21, NoteHz(84), 0.55, 0.6);
    AddBell(sound, 0.21, NoteHz(88), 0.55, 0.35);
    AddChord(sound, 0.21, 0.55, {72, 76, 79}, 0.15);
    return sound;
}

// A ruby picked up: two quick high chimes, a fourth apart, and a glint.
Sound GemCollect() {
    Sound sound(kEffectRate, 0.35);
    AddBell(sound, 0, NoteHz(83), 0.3, 0.7);
    AddBell(sound, 0.055, NoteHz(88), 0.3, 0.8);
    AddFilteredNoise(sound, 0.055, 0.05, 72, Filter(Filter::Kind::HighPass), Constant(8000), Pluck(0.001, 0.02, 0.1));
    return sound;
}

// A climb of two octaves to a wavering major chord, over a rising rush of air.
Sound LevelUp() {
    Sound sound(kEffectRate, 0.9);
    const double run[] = {72, 76, 79, 84, 88, 91};
    for (int i = 0; i < 6; ++i) {
        const double start = 0.06 * i;
        AddTone(sound, start, 0.12, Wave::Square, Constant(NoteHz(run[i])), Pluck(0.003, 0.05, 0.12));
        AddTone(sound, start, 0.12, Wave::Triangle, Constant(NoteHz(run[i])), Pluck(0.003, 0.05, 0.35));
    }
    AddChord(sound, 0.36, 0.52, {84, 88, 91}, 0.3);
    AddBell(sound, 0.36, NoteHz(96), 0.5, 0.3);
    AddFilteredNoise(sound, 0, 0.45, 73, Filter(Filter::Kind::BandPass, 1.5), Glide(800, 6000, 0.4),
                     Swell(0.35, 0.45, 0.1, 0.3));
    return sound;
}

// The daily reward taken: a handful of coins spilling onto a chime.
Sound DailyClaim() {
    Sound sound(kEffectRate, 0.8);
    AddBell(sound, 0, NoteHz(79), 0.5, 0.4);
    Noise spill(74);
    const double times[] = {0, 0.07, 0.13, 0.22, 0.3, 0.42};
    for (double at : times) AddCoin(sound, at, spill.Between(2400, 2800), spill.Between(0.35, 0.5));
    return sound;
}

// The daily car revealed: a rush building up to an impact, a bright chord and
// bells tumbling upward.
Sound DailyCarUnlock() {
    Sound sound(kEffectRate, 1.4);
    AddFilteredNoise(sound, 0, 0.58, 75, Filter(Filter::Kind::BandPass, 1.5), Glide(300, 4000, 0.55),
                     Swell(0.5, 0.58, 0.05, 0.5));
    AddTone(sound, 0, 0.58, Wave::Sine, Glide(200, 800, 0.55), Swell(0.5, 0.58, 0.05, 0.2));
    AddTone(sound, 0.55, 0.4, Wave::Sine, Glide(150, 50, 0.2), Pluck(0.002, 0.15, 0.5));
    for (double note : {72.0, 76.0, 79.0, 84.0}) {
        AddTone(sound, 0.55, 0.85, Wave::Square, Constant(NoteHz(note)), Pluck(0.005, 0.25, 0.06));
        AddTone(sound, 0.55, 0.85, Wave::Triangle, Constant(NoteHz(note)), Pluck(0.005, 0.35, 0.2));
    }
    AddBellRun(sound, 0.62, 0.06, {84, 88, 91, 96}, 0.6, 0.3);
    return sound;
}

// A lock giving way (two clicks), then a chime opening upward.
Sound UnlockCar() {
    Sound sound(kEffectRate, 0.8);
    for (double at : {0.0, 0.07}) {
        AddFilteredNoise(sound, at, 0.02, 76, Filter(Filter::Kind::BandPass, 2), Constant(2500),
                         Pluck(0.0005, 0.004, 0.6));
        AddTone(sound, at, 0.02, Wave::Sine, Constant(800), Pluck(0.0005, 0.006, 0.4));
    }
    AddBellRun(sound, 0.15, 0.09, {79, 86}, 0.55, 0.5);
    AddTone(sound, 0.24, 0.5, Wave::Triangle, Constant(NoteHz(86)), Swell(0.01, 0.5, 0.35, 0.15));
    return sound;
}

// A new car's screen: a shower of bells falling down the pentatonic scale.
Sound GemBonus() {
    Sound sound(kEffectRate, 0.85);
    AddBellRun(sound, 0, 0.055, {96, 93, 91, 88, 86, 84, 81, 79}, 0.45, 0.45);
    for (double note : {96.0, 100.0}) {
        AddTone(sound, 0, 0.8, Wave::Sine, Vibrato(NoteHz(note), 9, 0.1), Swell(0.2, 0.8, 0.45, 0.05));
    }
    return sound;
}

// A rich swell (a major seventh chord) crowned by a run of bells.
Sound VipActivate() {
    Sound sound(kEffectRate, 1.0);
    for (double note : {60.0, 64.0, 67.0, 71.0, 72.0}) {
        AddTone(sound, 0, 0.95, Wave::Triangle, Vibrato(NoteHz(note), 4.5, 0.06, 0.3), Swell(0.25, 0.95, 0.45, 0.2));
        AddTone(sound, 0, 0.95, Wave::Square, Constant(NoteHz(note)), Swell(0.25, 0.95, 0.45, 0.02));
    }
    AddFilteredNoise(sound, 0, 0.4, 77, Filter(Filter::Kind::BandPass, 1.2), Glide(500, 5000, 0.35),
                     Swell(0.3, 0.4, 0.1, 0.15));
    AddBellRun(sound, 0.25, 0.08, {84, 88, 91, 95}, 0.5, 0.3);
    return sound;
}

// Two cars becoming one: two blips gliding together, a pop, and a sparkle.
Sound Merge() {
    Sound sound(kEffectRate, 0.5);
    AddTone(sound, 0, 0.12, Wave::Sine, Glide(350, 620, 0.1), Pluck(0.003, 0.06, 0.4));
    AddTone(sound, 0, 0.12, Wave::Sine, Glide(900, 620, 0.1), Pluck(0.003, 0.06, 0.4));
    AddTone(sound, 0.1, 0.12, Wave::Sine, Glide(240, 1400, 0.06), Pluck(0.001, 0.04, 0.8));
    AddFilteredNoise(sound, 0.1, 0.03, 78, Filter(Filter::Kind::BandPass), Constant(2000), Pluck(0.0005, 0.01, 0.4));
    AddBell(sound, 0.15, NoteHz(84), 0.32, 0.5);
    AddBell(sound, 0.21, NoteHz(91), 0.29, 0.4);
    return sound;
}

// A car sold: it vanishes in a puff, and a coin drops.
Sound Delete() {
    Sound sound(kEffectRate, 0.5);
    AddFilteredNoise(sound, 0, 0.35, 79, Filter(Filter::Kind::LowPass), Glide(3000, 250, 0.3), Pluck(0.005, 0.12, 0.8));
    AddTone(sound, 0, 0.25, Wave::Sine, Glide(600, 150, 0.2), Pluck(0.002, 0.08, 0.3));
    AddCoin(sound, 0.16, 2600, 0.3);
    return sound;
}

}  // namespace sound_gen
