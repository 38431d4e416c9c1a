/*
 * Turns curves and sample sources into sound by adding events into one shared buffer. The Add
 * functions wrap an oscillator or filtered noise in a signal, Render asks that signal for one
 * value per sample, and Mix sums the result into place. Oscillators, noise and filters carry state
 * between calls, so each needs one call per sample, in order. Saturate, Normalize and FadeOut
 * rewrite the whole buffer or its tail, so they belong after the mixing.
 */
#include "synth.hpp"

#include <algorithm>
#include <cmath>

namespace sound_gen {
namespace {

// The correction that takes the alias out of a step in a naive wave (PolyBLEP).
double StepCorrection(double phase, double step) {
    // Just after the step the correction climbs from -1 to 0, and just before it from 0 to 1. With
    // a step of 0.01, phase 0.005 gives x = 0.5 and returns -0.25. The two ranges stay apart only
    // while the step is below half a cycle.
    if (phase < step) {
        const double x = phase / step;
        return x + x - x * x - 1;
    }
    if (phase > 1 - step) {
        const double x = (phase - 1) / step;
        return x * x + x + x + 1;
    }
    return 0;
}

}  // namespace

Sound::Sound(int rate, double seconds, bool loopsAround)
    : sampleRate(rate), loops(loopsAround), samples(static_cast<std::size_t>(std::lround(seconds * rate)), 0.0f) {}

void Sound::Mix(std::size_t index, double value) {
    // A one-shot drops what falls past its end; in a loop of 44100 samples, index 44110 lands on
    // 10.
    if (index >= samples.size()) {
        if (!loops) return;
        index %= samples.size();
    }
    samples[index] += static_cast<float>(value);
}

double NoteHz(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12); }

Curve Constant(double value) {
    return [value](double) { return value; };
}

Curve Glide(double from, double to, double seconds) {
    // Equal times give equal pitch ratios: 200 to 800 passes 400 halfway. Both ends must be
    // non-zero and share a sign.
    return [=](double t) { return t >= seconds ? to : from * std::pow(to / from, t / seconds); };
}

Curve Pluck(double attack, double decay, double level) {
    return [=](double t) { return level * (t < attack ? t / attack : std::exp(-(t - attack) / decay)); };
}

Curve Swell(double attack, double length, double release, double level) {
    // The lower of the two ramps wins, so an attack and release longer than `length` together
    // never reach `level`.
    return [=](double t) { return level * std::clamp(std::min(t / attack, (length - t) / release), 0.0, 1.0); };
}

Curve Vibrato(double hz, double rateHz, double semitones, double delay) {
    return [=](double t) {
        if (t < delay) return hz;
        return hz * std::pow(2.0, semitones / 12 * std::sin(2 * kPi * rateHz * (t - delay)));
    };
}

double Oscillator::Next(double hz, int sampleRate) {
    const double step = hz / sampleRate;
    double value = 0;
    switch (wave_) {
        case Wave::Sine: value = std::sin(2 * kPi * phase_); break;
        case Wave::Triangle: value = 1 - 4 * std::abs(std::fmod(phase_ + 0.75, 1.0) - 0.5); break;
        case Wave::Square:
            // The square jumps up at phase 0 and down at 0.5, hence a second correction, half a
            // cycle away and subtracted.
            value = (phase_ < 0.5 ? 1 : -1) + StepCorrection(phase_, step) -
                    StepCorrection(std::fmod(phase_ + 0.5, 1.0), step);
            break;
        case Wave::Saw: value = 2 * phase_ - 1 - StepCorrection(phase_, step); break;
    }
    phase_ += step;
    phase_ -= std::floor(phase_);
    return value;
}

double Noise::Next() {
    // Xorshift never leaves zero, which is why the constructor replaces a zero seed.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_ / 2147483648.0 - 1;
}

// Zavalishin's topology-preserving form: stable however fast the cutoff moves.
double Filter::Next(double input, double cutoffHz, int sampleRate) {
    // The tangent blows up at half the sample rate, so the cutoff stops at 0.45 of it.
    const double g = std::tan(kPi * std::min(cutoffHz, 0.45 * sampleRate) / sampleRate);
    const double k = 1 / q_;
    const double a1 = 1 / (1 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = input - low_;
    const double band = a1 * band_ + a2 * v3;
    const double low = low_ + a2 * band_ + a3 * v3;
    // Both outputs must be computed before either memory is overwritten.
    band_ = 2 * band - band_;
    low_ = 2 * low - low_;
    switch (kind_) {
        case Kind::LowPass: return low;
        case Kind::BandPass: return band;
        case Kind::HighPass: return input - k * band - low;
    }
    return low;
}

void Render(Sound& sound, double start, double length, const Signal& signal) {
    constexpr double kFade = 0.001;
    const auto first = static_cast<std::size_t>(std::lround(start * sound.sampleRate));
    const auto count = static_cast<std::size_t>(std::lround(length * sound.sampleRate));
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sound.sampleRate;
        // Events shorter than two milliseconds never reach full level.
        const double edge = std::clamp(std::min(t, length - t) / kFade, 0.0, 1.0);
        sound.Mix(first + i, signal(t) * edge);
    }
}

void AddTone(Sound& sound, double start, double length, Wave wave, const Curve& hz, const Curve& gain) {
    Oscillator oscillator(wave);
    Render(sound, start, length, [&](double t) { return oscillator.Next(hz(t), sound.sampleRate) * gain(t); });
}

void AddBell(Sound& sound, double start, double hz, double length, double gain) {
    // Partials of a free bar (as in a glockenspiel): 1, 2.76, 5.40, 8.93 times the note.
    const struct {
        double ratio, level, life;
    } partials[] = {{1, 1, 1}, {2.756, 0.45, 0.45}, {5.404, 0.22, 0.25}, {8.933, 0.1, 0.15}};
    for (const auto& p : partials) {
        // Partials too near half the sample rate would alias. Note 96 (2093 Hz) keeps all four at
        // 44100 but only the lower two at 22050.
        if (hz * p.ratio > 0.45 * sound.sampleRate) continue;
        const Curve envelope = Pluck(0.002, length * 0.3 * p.life);
        const double level = gain * p.level;
        AddTone(sound, start, length, Wave::Sine, Constant(hz * p.ratio),
                [&envelope, level](double t) { return level * envelope(t); });
    }
}

void AddFilteredNoise(Sound& sound, double start, double length, std::uint32_t seed, Filter filter,
                      const Curve& cutoffHz, const Curve& gain) {
    Noise noise(seed);
    Render(sound, start, length,
           [&](double t) { return filter.Next(noise.Next(), cutoffHz(t), sound.sampleRate) * gain(t); });
}

void Saturate(Sound& sound, double drive) {
    // Keeps an input of 1 at 1, while quieter samples are lifted.
    const double scale = 1 / std::tanh(drive);
    for (float& s : sound.samples) s = static_cast<float>(std::tanh(drive * s) * scale);
}

void Normalize(Sound& sound, double peak) {
    float loudest = 0;
    for (float s : sound.samples) loudest = std::max(loudest, std::abs(s));
    if (loudest == 0) return;
    const auto scale = static_cast<float>(peak / loudest);
    for (float& s : sound.samples) s *= scale;
}

void FadeOut(Sound& sound, double seconds) {
    const std::size_t count = std::min(sound.samples.size(), static_cast<std::size_t>(seconds * sound.sampleRate));
    const std::size_t first = sound.samples.size() - count;
    for (std::size_t i = 0; i < count; ++i) {
        // Runs from 1 down to 1/count, so the last sample is nearly, not exactly, zero.
        sound.samples[first + i] *= static_cast<float>(static_cast<double>(count - i) / static_cast<double>(count));
    }
}

}  // namespace sound_gen
