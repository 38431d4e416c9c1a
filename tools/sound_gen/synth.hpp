#pragma once
// The generator's instruments: a mono sample buffer and the oscillators,
// envelopes, noise and filters every sound is built from. Nothing here draws
// on outside recordings; every sample is computed.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace sound_gen {

constexpr double kPi = 3.14159265358979323846;

/// Mono samples, nominally -1..1. A looping sound folds whatever is added
/// past its end back onto its start, so tails ring on across the loop point.
struct Sound {
    Sound(int sampleRate, double seconds, bool loops = false);

    double Seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
    void Mix(std::size_t index, double value);

    int sampleRate;
    bool loops;
    std::vector<float> samples;
};

/// A value over the seconds since a sound event began.
using Curve = std::function<double(double)>;
/// A source of samples, asked once per sample with the seconds since it began.
using Signal = std::function<double(double)>;

/// A note of a phrase: when it starts, how long it lasts and its MIDI number.
struct Note {
    double start, length, midi;
};

/// Hz of a MIDI note (69 is A4, 440 Hz).
double NoteHz(double midiNote);
Curve Constant(double value);
/// From `from` to `to` exponentially over `seconds`, then holding `to`.
Curve Glide(double from, double to, double seconds);
/// A linear rise over `attack` to `level`, then an exponential fall with time constant `decay`.
Curve Pluck(double attack, double decay, double level = 1);
/// A linear rise over `attack` to `level`, holding, and a linear fall over the last `release` of `length`.
Curve Swell(double attack, double length, double release, double level = 1);
/// A note that starts to waver after `delay`, by `semitones` either way, `rateHz` times a second.
Curve Vibrato(double hz, double rateHz, double semitones, double delay = 0);

enum class Wave { Sine, Triangle, Square, Saw };

/// A band-limited oscillator whose frequency may change every sample.
class Oscillator {
public:
    explicit Oscillator(Wave wave, double startPhase = 0) : wave_(wave), phase_(startPhase) {}
    double Next(double hz, int sampleRate);

private:
    Wave wave_;
    double phase_;  // cycles, 0..1
};

/// White noise from a fixed seed: the same seed gives the same sound.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    /// -1..1.
    double Next();
    double Between(double low, double high) { return low + (high - low) * (Next() * 0.5 + 0.5); }

private:
    std::uint32_t state_;
};

/// A state-variable filter whose cutoff may move every sample.
class Filter {
public:
    enum class Kind { LowPass, BandPass, HighPass };
    explicit Filter(Kind kind, double q = 0.707) : kind_(kind), q_(q) {}
    double Next(double input, double cutoffHz, int sampleRate);

private:
    Kind kind_;
    double q_;
    double low_ = 0, band_ = 0;
};

/// Adds `length` seconds of a signal from `start`, faded in and out over a
/// millisecond so that no event clicks.
void Render(Sound& sound, double start, double length, const Signal& signal);
void AddTone(Sound& sound, double start, double length, Wave wave, const Curve& hz, const Curve& gain);
/// A struck metal bar: a few inharmonic partials, the higher dying sooner.
void AddBell(Sound& sound, double start, double hz, double length, double gain);
/// Noise through a filter whose cutoff follows a curve.
void AddFilteredNoise(Sound& sound, double start, double length, std::uint32_t seed, Filter filter,
                      const Curve& cutoffHz, const Curve& gain);

/// Rounds the edges of loud peaks.
void Saturate(Sound& sound, double drive);
/// Scales the sound so that its loudest sample reaches `peak`.
void Normalize(Sound& sound, double peak);
/// Brings the last `seconds` down to silence, so that a cut-off tail can't click.
void FadeOut(Sound& sound, double seconds);

}  // namespace sound_gen
