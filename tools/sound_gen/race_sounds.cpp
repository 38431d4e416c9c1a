// The race: the countdown, the motor under the whole run, the rope, the drift,
// the crash and the two ends.
#include <cmath>
#include <vector>

#include "sounds.hpp"

namespace sound_gen {
namespace {

// A value that wanders at random, moving to a new target `changesPerSecond`
// times a second and easing towards it: flicker and jitter for live sounds.
class Wander {
public:
    Wander(std::uint32_t seed, double changesPerSecond, int sampleRate)
        : noise_(seed),
          samplesPerChange_(static_cast<int>(sampleRate / changesPerSecond)),
          ease_(1 - std::exp(-4.0 / samplesPerChange_)) {}

    /// -1..1.
    double Next() {
        if (countdown_-- <= 0) {
            target_ = noise_.Next();
            countdown_ = samplesPerChange_;
        }
        value_ += (target_ - value_) * ease_;
        return value_;
    }

private:
    Noise noise_;
    int samplesPerChange_;
    double ease_;
    double target_ = 0, value_ = 0;
    int countdown_ = 0;
};

// One note of the race's brass: a square's edge over a triangle's body.
void AddBrassNote(Sound& sound, double start, double length, const Curve& hz, const Curve& gain) {
    AddTone(sound, start, length, Wave::Square, hz, [&gain](double t) { return 0.3 * gain(t); });
    AddTone(sound, start, length, Wave::Triangle, hz, gain);
}

void AddBeep(Sound& sound, double hz, double length) {
    AddTone(sound, 0, length, Wave::Square, Constant(hz), Swell(0.004, length, 0.04, 0.3));
    AddTone(sound, 0, length, Wave::Sine, Constant(hz), Swell(0.004, length, 0.04, 0.65));
}

}  // namespace

// A thump that drops away under a roar whose brightness dies quickly, with
// sparks of debris through its first half.
Sound Explosion() {
    Sound sound(kEffectRate, 1.0);
    AddTone(sound, 0, 1.0, Wave::Sine, Glide(110, 38, 0.35), Pluck(0.002, 0.25, 0.5));
    AddFilteredNoise(sound, 0, 1.0, 21, Filter(Filter::Kind::LowPass, 0.8), Glide(5000, 400, 0.6),
                     Pluck(0.003, 0.35, 1.2));
    Noise scatter(22);
    for (int i = 0; i < 25; ++i) {
        const double at = scatter.Between(0.05, 0.6);
        AddFilteredNoise(sound, at, 0.015, 100 + static_cast<std::uint32_t>(i), Filter(Filter::Kind::BandPass, 2),
                         Constant(scatter.Between(1500, 4000)), Pluck(0.0005, 0.004, 0.3 * (1 - at)));
    }
    Saturate(sound, 1.5);
    return sound;
}

// The rope leaving the car: a whoosh rising in pitch and a low twang.
Sound RopeFling() {
    Sound sound(kEffectRate, 0.4);
    AddFilteredNoise(sound, 0, 0.4, 23, Filter(Filter::Kind::BandPass, 2), Glide(700, 3200, 0.3),
                     Swell(0.1, 0.4, 0.25, 0.7));
    AddTone(sound, 0.04, 0.36, Wave::Triangle, Glide(220, 150, 0.3), Pluck(0.002, 0.08, 0.35));
    return sound;
}

// Current arcing along the rope while it holds a pin: two beating saws that
// flicker, a hiss, and sparks. The game fades it in and out itself.
Sound LightningShock() {
    constexpr double kLength = 1.2;
    Sound sound(kEffectRate, kLength);
    Oscillator low(Wave::Saw), beat(Wave::Saw);
    Filter tone(Filter::Kind::LowPass);
    Wander flicker(31, 40, kEffectRate);
    const Curve envelope = Swell(0.02, kLength, 0.15);
    Render(sound, 0, kLength, [&](double t) {
        const double buzz = low.Next(110, kEffectRate) + beat.Next(113.5, kEffectRate);
        return tone.Next(buzz, 3000, kEffectRate) * 0.25 * (0.6 + 0.4 * flicker.Next()) * envelope(t);
    });
    Filter hissFilter(Filter::Kind::BandPass, 4);
    Noise hiss(32);
    Wander hissFlicker(33, 25, kEffectRate);
    Render(sound, 0, kLength, [&](double t) {
        return hissFilter.Next(hiss.Next(), 2500, kEffectRate) * 0.5 * (0.5 + 0.5 * hissFlicker.Next()) * envelope(t);
    });
    Noise sparks(34);
    for (int i = 0; i < 60; ++i) {
        const double at = sparks.Between(0, kLength - 0.02);
        AddFilteredNoise(sound, at, sparks.Between(0.004, 0.012), 200 + static_cast<std::uint32_t>(i),
                         Filter(Filter::Kind::HighPass), Constant(4000),
                         Pluck(0.0003, 0.003, sparks.Between(0.2, 0.6)));
    }
    return sound;
}

// The countdown's first beats: a short middle C...
Sound CountdownBeep() {
    Sound sound(kEffectRate, 0.25);
    AddBeep(sound, NoteHz(72), 0.18);
    return sound;
}

// ...and "go": an octave higher, longer and brighter.
Sound GoBeep() {
    Sound sound(kEffectRate, 0.65);
    AddBeep(sound, NoteHz(84), 0.55);
    AddTone(sound, 0, 0.55, Wave::Sine, Constant(NoteHz(96)), Swell(0.004, 0.55, 0.12, 0.15));
    return sound;
}

// The motor under the whole race, a second long and looping without a seam:
// every part repeats a whole number of times a second (firing at 90 Hz, a
// half-speed throb at 45 Hz, an unevenness at 6 Hz), and its noise is
// filtered round the loop so that it joins up too. Its weight sits around 500 Hz,
// where a phone's speaker still carries it.
Sound CarEngineLoop() {
    constexpr double kFiring = 90;
    Sound sound(kEffectRate, 1.0, true);
    Noise phases(41);
    struct Harmonic {
        double hz, level, phase;
    };
    std::vector<Harmonic> harmonics{{kFiring / 2, 0.25, 0}};
    for (int k = 1; k <= 30; ++k) {
        const double hz = kFiring * k;
        // Falling with the harmonic number, with a body resonance around 500 Hz.
        const double resonance = 1 + 2 * std::exp(-std::pow((hz - 500) / 250, 2));
        harmonics.push_back({hz, resonance / k, phases.Between(0, 2 * kPi)});
    }

    std::vector<double> white(sound.samples.size()), rumble(sound.samples.size());
    Noise noise(42);
    for (double& w : white) w = noise.Next();
    Filter filter(Filter::Kind::LowPass, 0.9);
    for (double w : white) filter.Next(w, 1200, kEffectRate);  // leaves the filter as the loop's end leaves it
    for (std::size_t i = 0; i < white.size(); ++i) rumble[i] = filter.Next(white[i], 1200, kEffectRate);

    for (std::size_t i = 0; i < sound.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kEffectRate;
        double value = 0;
        for (const Harmonic& h : harmonics) value += h.level * std::sin(2 * kPi * h.hz * t + h.phase);
        const double uneven = 1 + 0.15 * std::sin(2 * kPi * 6 * t);
        const double firingPulse = 0.5 + 0.5 * std::cos(2 * kPi * kFiring * t);
        sound.samples[i] = static_cast<float>(value * uneven + 2 * rumble[i] * firingPulse);
    }
    return sound;
}

// Rubber squealing on the road in a drift: a wavering whine over a hiss.
Sound TireScreech() {
    constexpr double kLength = 1.0;
    Sound sound(kEffectRate, kLength);
    Oscillator whine(Wave::Triangle), edge(Wave::Sine);
    Wander jitter(51, 30, kEffectRate), flutter(52, 20, kEffectRate);
    const Curve envelope = Swell(0.04, kLength, 0.25);
    Render(sound, 0, kLength, [&](double t) {
        const double hz = 1250 + 60 * std::sin(2 * kPi * 17 * t) + 80 * jitter.Next();
        const double level = (0.7 + 0.3 * flutter.Next()) * envelope(t);
        return (whine.Next(hz, kEffectRate) + 0.3 * edge.Next(hz * 2.02, kEffectRate)) * level;
    });
    AddFilteredNoise(sound, 0, kLength, 53, Filter(Filter::Kind::BandPass, 4), Constant(3200),
                     Swell(0.04, kLength, 0.25, 0.4));
    return sound;
}

// The finish line: a party popper, falling confetti and a rising fanfare.
Sound FinishConfetti() {
    Sound sound(kEffectRate, 1.3);
    AddFilteredNoise(sound, 0, 0.12, 61, Filter(Filter::Kind::BandPass), Glide(3000, 800, 0.05), Pluck(0.001, 0.03));
    AddTone(sound, 0, 0.15, Wave::Sine, Glide(300, 80, 0.06), Pluck(0.001, 0.05, 0.8));
    AddFilteredNoise(sound, 0.03, 0.8, 62, Filter(Filter::Kind::HighPass), Constant(6000), Swell(0.05, 0.8, 0.5, 0.15));
    const double fanfare[] = {79, 84, 88};
    for (int i = 0; i < 3; ++i) {
        const double start = 0.12 + 0.1 * i;
        AddBrassNote(sound, start, 0.12, Constant(NoteHz(fanfare[i])), Pluck(0.005, 0.1, 0.5));
        AddBell(sound, start, NoteHz(fanfare[i]), 0.3, 0.3);
    }
    AddBrassNote(sound, 0.42, 0.85, Vibrato(NoteHz(91), 5.5, 0.2, 0.2), Swell(0.01, 0.85, 0.45, 0.5));
    for (double note : {84.0, 88.0}) {
        AddTone(sound, 0.42, 0.85, Wave::Triangle, Constant(NoteHz(note)), Swell(0.01, 0.85, 0.45, 0.25));
    }
    AddBell(sound, 0.42, NoteHz(91), 0.8, 0.35);
    return sound;
}

// A crashed race: the sad trombone, four falling "wah"s, the last one wavering.
Sound RaceFailed() {
    Sound sound(kEffectRate, 1.3);
    const struct {
        double start, length, note;
        bool wavers;
    } notes[] = {{0, 0.26, 58, false}, {0.28, 0.26, 57, false}, {0.56, 0.26, 56, false}, {0.84, 0.45, 55, true}};
    for (const auto& n : notes) {
        const Curve hz = n.wavers ? Vibrato(NoteHz(n.note), 5.5, 0.35, 0.1) : Constant(NoteHz(n.note));
        const Curve gain = Swell(0.02, n.length, n.wavers ? 0.25 : 0.06);
        Oscillator saw(Wave::Saw);
        Filter mute(Filter::Kind::LowPass, 1.5);
        const double length = n.length;
        Render(sound, n.start, n.length, [&](double t) {
            const double wah = std::sin(kPi * std::min(t / length, 1.0));  // the mute opens and closes
            return mute.Next(saw.Next(hz(t), kEffectRate), 400 + 1400 * wah, kEffectRate) * gain(t);
        });
        AddTone(sound, n.start, n.length, Wave::Sine, hz, [&gain](double t) { return 0.3 * gain(t); });
    }
    return sound;
}

// A won race: a quick run up the chord landing on a held top note over its bass.
Sound RaceCompleted() {
    Sound sound(kEffectRate, 1.5);
    const Note melody[] = {{0, 0.11, 72},    {0.11, 0.11, 76}, {0.22, 0.11, 79},
                           {0.33, 0.2, 84},  {0.55, 0.11, 79}, {0.66, 0.8, 84}};
    for (const Note& m : melody) {
        AddBrassNote(sound, m.start, m.length, Constant(NoteHz(m.midi)), Swell(0.005, m.length, 0.05, 0.45));
    }
    for (const Note& b : {Note{0, 0.33, 48}, Note{0.33, 0.33, 43}, Note{0.66, 0.8, 48}}) {
        AddTone(sound, b.start, b.length, Wave::Triangle, Constant(NoteHz(b.midi)), Swell(0.005, b.length, 0.08, 0.3));
    }
    for (double note : {64.0, 67.0, 72.0}) {
        AddTone(sound, 0.66, 0.8, Wave::Triangle, Constant(NoteHz(note)), Swell(0.01, 0.8, 0.4, 0.2));
    }
    const double sparkle[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) AddBell(sound, 0.66 + 0.07 * i, NoteHz(sparkle[i]), 0.5, 0.2);
    return sound;
}

}  // namespace sound_gen
