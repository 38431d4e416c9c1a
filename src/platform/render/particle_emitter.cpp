/*
 * Simulates a fixed pool of particles and draws them as one batch. The live ones are packed at the
 * front of the pool, and count_ marks where they end. Each Advance ages and moves them first,
 * then, while emitting, turns the elapsed time into new ones through EmitOverTime, Emit and Spawn.
 * Draw writes four vertices for each live particle and pairs them with indices prepared when the
 * capacity was set.
 */
#include "platform/render/particle_emitter.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/object.hpp"
#include "platform/core/time.hpp"

namespace rt {
namespace {

// Floating-point sums of rate × frame time fall a hair short of whole numbers.
constexpr double kWholeParticleSlack = 1e-4;

}  // namespace

ParticleEmitter::ParticleEmitter() : random_(Serial() + 1) { SetMaxParticles(kDefaultMaxParticles); }

void ParticleEmitter::SetMaxParticles(int count) {
    // A negative count becomes zero before the cast, which would otherwise wrap it to a huge size.
    const auto capacity = static_cast<std::size_t>(std::max(count, 0));
    particles_.assign(capacity, Particle{});
    count_ = 0;
    vertices_.reserve(capacity * 4);
    indices_.clear();
    indices_.reserve(capacity * 6);
    for (int i = 0; i < static_cast<int>(capacity); ++i) {
        const int a = 4 * i;
        // Particle 1 gets 4, 5, 6, 4, 6, 7: two triangles sharing a diagonal. Draw must push the
        // corners going round the square to match.
        indices_.insert(indices_.end(), {a, a + 1, a + 2, a, a + 2, a + 3});
    }
}

void ParticleEmitter::OnRendererEnable() {
    if (!playOnAwake_) return;
    Clear();
    // Play returns early while emitting_ is set, so without this a restart would keep the old
    // elapsed_ and owedParticles_.
    Stop();
    Play();
}

void ParticleEmitter::Play() {
    if (emitting_) return;
    emitting_ = true;
    elapsed_ = 0;
    owedParticles_ = 0;
}

void ParticleEmitter::Emit(int count) {
    const Affine2 toWorld = Affine2::Of(GetObject());
    // When the pool is full the rest of the burst is dropped, not kept for later.
    for (int i = 0; i < count && count_ < MaxParticles(); ++i) Spawn(toWorld);
}

void ParticleEmitter::Spawn(const Affine2& toWorld) {
    // A direction of 90 with a spread of 30 gives angles from 75 to 105 degrees.
    const float angle = (direction_ + random_.Range(-0.5f, 0.5f) * spread_) * kDegToRad;
    const Vec2 heading{std::cos(angle), std::sin(angle)};
    // The square root spreads starting points evenly over the disc, not bunched at its centre.
    const Vec2 offset = Rotate({shapeRadius_ * std::sqrt(random_.Value()), 0}, random_.Range(0.0f, 360.0f));
    const float speed = random_.Range(startSpeed_.min, startSpeed_.max);
    // The caller must have checked that there is room. The slot may hold a dead particle's values,
    // so each field is set again below.
    Particle& p = particles_[static_cast<std::size_t>(count_++)];
    p.age = 0;
    p.lifetime = startLifetime_;
    p.size = random_.Range(startSize_.min, startSize_.max);
    if (space_ == SimulationSpace::Local) {
        p.position = offset;
        p.velocity = heading * speed;
    } else {
        p.position = toWorld.Apply(offset);
        // Normalizing after the transform lets the emitter's scale bend the heading without
        // changing the speed.
        p.velocity = toWorld.ApplyToDirection(heading).Normalized() * speed;
    }
}

void ParticleEmitter::Advance(const Time& time) {
    const float seconds = time.DeltaTime();
    // Ageing first frees slots for this step's new particles, which then start to move on the next
    // Advance.
    Age(seconds);
    if (emitting_) EmitOverTime(seconds);
}

void ParticleEmitter::Age(float seconds) {
    for (int i = 0; i < count_;) {
        Particle& p = particles_[static_cast<std::size_t>(i)];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            p = particles_[static_cast<std::size_t>(--count_)];  // the last live one fills the gap
            // i stays put because the particle just moved into this slot has not been aged yet.
            continue;
        }
        p.velocity += gravity_ * seconds;
        p.position += p.velocity * seconds;
        ++i;
    }
}

void ParticleEmitter::EmitOverTime(float seconds) {
    float emittingFor = seconds;
    elapsed_ += seconds;
    if (!loop_ && elapsed_ >= duration_) {
        // Only the part of the step before the end counts: with a duration of 5, going from 4.9 to
        // 5.2 emits for 0.1 of the 0.3 seconds.
        emittingFor -= elapsed_ - duration_;
        emitting_ = false;
    } else if (loop_ && duration_ > 0) {
        elapsed_ = std::fmod(elapsed_, duration_);
    }
    owedParticles_ += static_cast<double>(rateOverTime_) * std::max(emittingFor, 0.0f);
    // At 10 a second, 0.25 seconds owes 2.5: two go out and 0.5 carries over. The slack can round
    // 2.99995 up to 3, hence the clamp at zero below.
    const int due = static_cast<int>(std::floor(owedParticles_ + kWholeParticleSlack));
    owedParticles_ = std::max(owedParticles_ - due, 0.0);
    Emit(due);
}

Color ParticleEmitter::ColorAt(const Particle& p) const {
    if (!endColor_) return Tinted(startColor_);
    return Tinted(Lerp(startColor_, *endColor_, p.lifetime > 0 ? Clamp01(p.age / p.lifetime) : 1.0f));
}

Bounds ParticleEmitter::WorldBounds() const {
    const Affine2 toWorld = Affine2::Of(GetObject());
    if (count_ == 0) return {toWorld.origin, toWorld.origin};
    const bool local = space_ == SimulationSpace::Local;
    auto centreOf = [&](const Particle& p) { return local ? toWorld.Apply(p.position) : p.position; };
    Bounds box{centreOf(particles_[0]), centreOf(particles_[0])};
    float largest = 0;
    for (int i = 0; i < count_; ++i) {
        const Particle& p = particles_[static_cast<std::size_t>(i)];
        box.Encapsulate(centreOf(p));
        largest = std::max(largest, p.size);
    }
    // A local particle's square turns and stretches with the emitter.
    const float reach = local ? toWorld.xAxis.Length() + toWorld.yAxis.Length() : 1.0f;
    // A corner lies half a side along both axes, so its distance from the centre is at most half
    // the side times the sum of the axes' lengths.
    return box.Expanded(largest * 0.5f * reach);
}

void ParticleEmitter::Draw(Graphics& graphics, const Affine2& worldToTarget) {
    if (count_ == 0) return;
    const SpriteRef sprite = sprite_ ? sprite_ : graphics.WhiteSprite();
    if (!sprite->texture) return;
    const Texture& texture = *sprite->texture;
    const float w = static_cast<float>(texture.Width()), h = static_cast<float>(texture.Height());
    const RectF& source = sprite->source;
    const float u0 = source.x / w, u1 = (source.x + source.w) / w, v0 = source.y / h, v1 = (source.y + source.h) / h;

    const Affine2 toTarget =
        space_ == SimulationSpace::Local ? worldToTarget.After(Affine2::Of(GetObject())) : worldToTarget;
    vertices_.clear();
    for (int i = 0; i < count_; ++i) {
        const Particle& p = particles_[static_cast<std::size_t>(i)];
        const float half = p.size * 0.5f;
        const Color color = ColorAt(p);
        // The lower corners take v1, since v grows downward in the texture while y grows upward in
        // the simulation space.
        vertices_.push_back({toTarget.Apply(p.position + Vec2{-half, -half}), color, {u0, v1}});
        vertices_.push_back({toTarget.Apply(p.position + Vec2{half, -half}), color, {u1, v1}});
        vertices_.push_back({toTarget.Apply(p.position + Vec2{half, half}), color, {u1, v0}});
        vertices_.push_back({toTarget.Apply(p.position + Vec2{-half, half}), color, {u0, v0}});
    }
    // indices_ covers the whole capacity, so it is cut to the live particles: three of them use
    // the first 18 indices.
    graphics.DrawGeometry(&texture, vertices_, std::span<const int>(indices_).first(static_cast<std::size_t>(count_) * 6));
}

}  // namespace rt
