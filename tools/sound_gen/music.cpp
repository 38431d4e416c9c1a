// The yard's music: sixteen bars of a light tune in C major at 140 beats a
// minute (27.4 s) that loops without a seam. Every track is a looping sound,
// so notes ringing past the last bar carry on into the first, and the echo
// runs round the loop until its end feeds its start.
#include <array>
#include <cmath>
#include <vector>

#include "sounds.hpp"

namespace sound_gen {
namespace {

constexpr double kBeat = 60.0 / 140;
constexpr double kEighth = kBeat / 2;
constexpr double kBar = 4 * kBeat;
constexpr int kBars = 16;

struct Chord {
    double bass;
    std::array<double, 3> notes;
};
constexpr Chord kC{36, {60, 64, 67}}, kG{43, {55, 59, 62}}, kAm{45, {57, 60, 64}}, kF{41, {53, 57, 60}};
// Four phrases; the last bar's G leads back to the first bar's C.
constexpr std::array<Chord, kBars> kProgression{kC, kG, kAm, kF, kC, kG, kF, kG, kAm, kF, kC, kG, kC, kG, kF, kG};

struct MelodyNote {
    int bar;
    double eighth, eighths, note;
};
constexpr MelodyNote kMelody[] = {
    {0, 0, 2, 76}, {0, 2, 2, 79}, {0, 4, 3, 84}, {0, 7, 1, 79},
    {1, 0, 2, 83}, {1, 2, 1, 81}, {1, 3, 1, 79}, {1, 4, 4, 74},
    {2, 0, 2, 76}, {2, 2, 2, 81}, {2, 4, 2, 84}, {2, 6, 1, 83}, {2, 7, 1, 81},
    {3, 0, 3, 81}, {3, 3, 1, 79}, {3, 4, 2, 77}, {3, 6, 2, 76},
    {4, 0, 2, 76}, {4, 2, 2, 79}, {4, 4, 2, 84}, {4, 6, 2, 86},
    {5, 0, 2, 86}, {5, 2, 2, 83}, {5, 4, 4, 79},
    {6, 0, 2, 81}, {6, 2, 2, 84}, {6, 4, 1, 81}, {6, 5, 1, 79}, {6, 6, 2, 77},
    {7, 0, 3, 79}, {7, 3, 1, 81}, {7, 4, 2, 83}, {7, 6, 2, 86},
    {8, 0, 3, 84}, {8, 3, 1, 83}, {8, 4, 2, 81}, {8, 6, 2, 76},
    {9, 0, 2, 77}, {9, 2, 2, 81}, {9, 4, 3, 84}, {9, 7, 1, 81},
    {10, 0, 3, 79}, {10, 3, 1, 76}, {10, 4, 2, 79}, {10, 6, 2, 84},
    {11, 0, 4, 83}, {11, 4, 2, 86}, {11, 6, 2, 83},
    {12, 0, 2, 76}, {12, 2, 2, 79}, {12, 4, 3, 84}, {12, 7, 1, 79},
    {13, 0, 2, 83}, {13, 2, 1, 81}, {13, 3, 1, 79}, {13, 4, 4, 74},
    {14, 0, 2, 81}, {14, 2, 2, 84}, {14, 4, 2, 77}, {14, 6, 2, 81},
    {15, 0, 2, 79}, {15, 2, 1, 77}, {15, 3, 1, 76}, {15, 4, 4, 74},
};

double At(int bar, double eighth) { return bar * kBar + eighth * kEighth; }

Sound Track() { return Sound(kMusicRate, kBars * kBar, true); }

void AddKick(Sound& drums, double at) {
    AddTone(drums, at, 0.3, Wave::Sine, Glide(140, 48, 0.08), Pluck(0.002, 0.14, 0.55));
    AddFilteredNoise(drums, at, 0.01, 81, Filter(Filter::Kind::LowPass), Constant(2000), Pluck(0.0005, 0.004, 0.3));
}

void AddSnare(Sound& drums, double at, double level) {
    AddFilteredNoise(drums, at, 0.2, 82, Filter(Filter::Kind::BandPass, 0.9), Constant(1800),
                     Pluck(0.001, 0.07, 0.4 * level));
    AddFilteredNoise(drums, at, 0.15, 83, Filter(Filter::Kind::HighPass), Constant(5000),
                     Pluck(0.001, 0.04, 0.2 * level));
    AddTone(drums, at, 0.1, Wave::Sine, Constant(200), Pluck(0.001, 0.04, 0.3 * level));
}

void AddHat(Sound& drums, double at, double length, double level) {
    AddFilteredNoise(drums, at, length, 84, Filter(Filter::Kind::HighPass), Constant(7000),
                     Pluck(0.0005, length / 3, level));
}

// Kick on one and three, snare on two and four, eighth-note hats; every
// fourth bar ends in a little snare fill, the others in an open hat.
Sound Drums() {
    Sound drums = Track();
    for (int bar = 0; bar < kBars; ++bar) {
        const bool fill = bar % 4 == 3;
        for (int eighth = 0; eighth < 7; ++eighth) AddHat(drums, At(bar, eighth), 0.06, eighth % 2 ? 0.22 : 0.14);
        AddKick(drums, At(bar, 0));
        AddKick(drums, At(bar, 4));
        AddSnare(drums, At(bar, 2), 1);
        AddSnare(drums, At(bar, 6), 1);
        if (fill) {
            AddSnare(drums, At(bar, 7), 0.6);
            AddSnare(drums, At(bar, 7.5), 0.8);
        } else {
            AddHat(drums, At(bar, 7), 0.25, 0.16);
        }
    }
    return drums;
}

// A bouncing line on each chord's root: root, root, octave, fifth.
Sound Bass() {
    Sound bass = Track();
    const struct { double eighth, interval; } pattern[] = {{0, 0}, {3, 0}, {4, 12}, {6, 7}};
    for (int bar = 0; bar < kBars; ++bar) {
        for (const auto& step : pattern) {
            const double hz = NoteHz(kProgression[static_cast<std::size_t>(bar)].bass + step.interval);
            AddTone(bass, At(bar, step.eighth), 0.9 * kEighth, Wave::Triangle, Constant(hz), Pluck(0.005, 0.18, 0.45));
            AddTone(bass, At(bar, step.eighth), 0.9 * kEighth, Wave::Square, Constant(hz), Pluck(0.005, 0.1, 0.06));
        }
    }
    return bass;
}

// Short chords on the off-beats, over a soft held chord for warmth.
Sound Chords() {
    Sound chords = Track();
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kProgression[static_cast<std::size_t>(bar)];
        for (double note : chord.notes) {
            for (double eighth : {1.0, 3.0, 5.0, 7.0}) {
                AddTone(chords, At(bar, eighth), 0.2, Wave::Triangle, Constant(NoteHz(note)), Pluck(0.003, 0.07, 0.12));
            }
            AddTone(chords, At(bar, 0), kBar + 0.1, Wave::Sine, Constant(NoteHz(note)),
                    Swell(0.25, kBar + 0.1, 0.3, 0.05));
        }
    }
    return chords;
}

// The tune on a soft mallet: a triangle's body with a bell's strike.
Sound Melody() {
    Sound melody = Track();
    for (const MelodyNote& m : kMelody) {
        const double start = At(m.bar, m.eighth);
        const double length = m.eighths * kEighth + 0.15;
        const double hz = NoteHz(m.note);
        AddTone(melody, start, length, Wave::Triangle, Constant(hz), Pluck(0.004, 0.2 + 0.08 * m.eighths, 0.35));
        AddTone(melody, start, length, Wave::Sine, Constant(2 * hz), Pluck(0.004, 0.15, 0.06));
        AddBell(melody, start, hz, 0.4, 0.12);
    }
    return melody;
}

// A dotted-eighth echo fed back into itself, run twice round the loop so that
// the echoes of the last bars sound over the first.
void AddLoopingEcho(Sound& track, double delaySeconds, double feedback, double wet) {
    const std::size_t count = track.samples.size();
    const auto delay = static_cast<std::size_t>(std::lround(delaySeconds * track.sampleRate));
    std::vector<double> echo(count, 0.0);
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t from = (i + count - delay) % count;
            echo[i] = track.samples[from] + feedback * echo[from];
        }
    }
    for (std::size_t i = 0; i < count; ++i) track.samples[i] += static_cast<float>(wet * echo[i]);
}

}  // namespace

Sound MusicLoop() {
    Sound melody = Melody();
    AddLoopingEcho(melody, 3 * kEighth, 0.3, 0.3);
    const struct {
        Sound track;
        double level;
    } tracks[] = {{Drums(), 0.8}, {Bass(), 0.7}, {Chords(), 0.8}, {std::move(melody), 1.0}};
    Sound music = Track();
    for (const auto& t : tracks) {
        for (std::size_t i = 0; i < music.samples.size(); ++i) {
            music.samples[i] += static_cast<float>(t.level * t.track.samples[i]);
        }
    }
    Saturate(music, 1.1);
    return music;
}

}  // namespace sound_gen
