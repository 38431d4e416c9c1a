#pragma once
// Simple particles worked out on the CPU: tyre smoke, a wreck's fire,
// confetti. While playing, the emitter sends out rateOverTime particles a
// second (and Emit adds bursts at any time) from a disc round its object,
// along its direction give or take half the spread, each living
// startLifetime seconds, moving at a start speed and drawn at a start size
// picked from their ranges, pulled by gravity, coloured from startColor
// towards endColor over its life. A looping emitter plays until stopped;
// one that doesn't loop stops emitting after `duration` seconds.
//
// Particles advance in the RenderSystem's Animate pass (step 6 of the frame)
// on scaled game time while the emitter is enabled. In World space they stay
// where they were sent out; in Local space they move with the emitter, and
// direction, gravity and the disc are in its own axes. Each emitter holds a
// fixed number of particles (maxParticles; more are not sent out) in storage
// made once, and draws them all in one batch: squares of its sprite, or of
// plain white without one.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/render/graphics.hpp"
#include "platform/system/random.hpp"
#include "platform/render/renderer.hpp"

namespace rt {

/// A value picked uniformly between min and max for each particle.
struct ValueRange {
    float min = 0;
    float max = 0;

    constexpr ValueRange() = default;
    constexpr ValueRange(float constant) : min(constant), max(constant) {}
    constexpr ValueRange(float min_, float max_) : min(min_), max(max_) {}
};

enum class SimulationSpace { Local, World };

class ParticleEmitter : public Renderer {
public:
    ParticleEmitter();

    static constexpr int kDefaultMaxParticles = 100;

    int MaxParticles() const { return static_cast<int>(particles_.size()); }
    /// Clears the live particles; storage is made here, never while playing.
    void SetMaxParticles(int count);

    float Duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds; }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    /// Plays afresh each time it is enabled (a pooled effect comes back clean).
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    float RateOverTime() const { return rateOverTime_; }
    void SetRateOverTime(float perSecond) { rateOverTime_ = perSecond; }
    float StartLifetime() const { return startLifetime_; }
    void SetStartLifetime(float seconds) { startLifetime_ = seconds; }
    ValueRange StartSpeed() const { return startSpeed_; }
    void SetStartSpeed(ValueRange unitsPerSecond) { startSpeed_ = unitsPerSecond; }
    ValueRange StartSize() const { return startSize_; }
    void SetStartSize(ValueRange units) { startSize_ = units; }
    Color StartColor() const { return startColor_; }
    void SetStartColor(Color color) { startColor_ = color; }
    /// The colour particles turn to by the end of their lives; none keeps the start colour.
    const std::optional<Color>& EndColor() const { return endColor_; }
    void SetEndColor(std::optional<Color> color) { endColor_ = color; }
    /// Units per second squared.
    Vec2 Gravity() const { return gravity_; }
    void SetGravity(Vec2 acceleration) { gravity_ = acceleration; }
    /// Degrees about z from the emitter's x axis; 90 sends particles along its up.
    float Direction() const { return direction_; }
    void SetDirection(float degrees) { direction_ = degrees; }
    /// The whole width of the cone in degrees; 360 sends them every way.
    float Spread() const { return spread_; }
    void SetSpread(float degrees) { spread_ = degrees; }
    /// Particles start anywhere in a disc of this radius round the emitter.
    float ShapeRadius() const { return shapeRadius_; }
    void SetShapeRadius(float units) { shapeRadius_ = units; }
    SimulationSpace GetSimulationSpace() const { return space_; }
    /// Set it before playing: live particles are read in the new space.
    void SetSimulationSpace(SimulationSpace space) { space_ = space; }
    const SpriteRef& GetSprite() const { return sprite_; }
    void SetSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }

    /// Starts emitting from the start of its duration; nothing if already emitting.
    void Play();
    /// Stops emitting; the live particles live out their lives.
    void Stop() { emitting_ = false; }
    /// Removes every live particle; emitting goes on if it was.
    void Clear() { count_ = 0; }
    /// Sends out particles at once, playing or not.
    void Emit(int count);
    /// Emitting, or particles still alive.
    bool IsPlaying() const { return emitting_ || count_ > 0; }
    bool IsEmitting() const { return emitting_; }
    int ParticleCount() const { return count_; }

    Bounds WorldBounds() const override;
    void Draw(Graphics& graphics, const Affine2& worldToTarget) override;
    bool Advances() const override { return true; }
    void Advance(const Time& time) override;

private:
    struct Particle {
        Vec2 position;  // in the simulation space
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 0;
    };

    void OnRendererEnable() override;
    void Age(float seconds);
    void EmitOverTime(float seconds);
    void Spawn(const Affine2& toWorld);
    Color ColorAt(const Particle& particle) const;

    float duration_ = 5;
    bool loop_ = true;
    bool playOnAwake_ = true;
    float rateOverTime_ = 10;
    float startLifetime_ = 5;
    ValueRange startSpeed_{5};
    ValueRange startSize_{1};
    Color startColor_ = Color::White();
    std::optional<Color> endColor_;
    Vec2 gravity_;
    float direction_ = 90;
    float spread_ = 30;
    float shapeRadius_ = 0;
    SimulationSpace space_ = SimulationSpace::Local;
    SpriteRef sprite_;

    bool emitting_ = false;
    float elapsed_ = 0;        // of the current duration
    double owedParticles_ = 0;  // the fraction of a particle the rate has built up
    std::vector<Particle> particles_;  // the first count_ are alive
    int count_ = 0;
    Random random_;

    // Made once per capacity: the batch drawn each frame.
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace rt
