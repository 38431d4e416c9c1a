/*
 * Runs tweens as entries that move up to four floats from a start to an end along an ease. The
 * public calls build an entry and hand it to Start, which parks it in pending_; the next Animate
 * moves it to entries_, where Advance steps it, writes the value to the object or callback and
 * marks it over at the end. Stopping sets that same mark, and marked entries are erased only after
 * the pass, so callbacks may start or stop tweens while the list is walked.
 */
#include "platform/core/tweens.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"

namespace rt {
namespace {

// Up to four animated numbers: a scale or position, an angle, a value or a colour.
using Channels = std::array<float, 4>;

Channels FromVec3(Vec3 v) { return {v.x, v.y, v.z, 0}; }
Vec3 ToVec3(const Channels& c) { return {c[0], c[1], c[2]}; }
Channels FromColor(Color c) { return {c.r, c.g, c.b, c.a}; }
Color ToColor(const Channels& c) { return {c[0], c[1], c[2], c[3]}; }

Channels Lerp(const Channels& from, const Channels& to, float t) {
    Channels result;
    for (std::size_t i = 0; i < result.size(); ++i) result[i] = rt::Lerp(from[i], to[i], t);
    return result;
}

// Fast enough to read as a shake, slow enough to still see at 30 frames a second.
constexpr double kShakeSwingsPerSecond = 8;
// Keeps a tween lasting a whole number of frames from ending a frame late on rounding.
constexpr double kEndSlackSeconds = 1e-6;

}  // namespace

enum class Tweens::Track : std::uint8_t { LocalScale, Position, LocalPosition, LocalRotation, Value, Color, Shake };

struct Tweens::Entry {
    Entry(Object& object, Track kind, float seconds, Channels end = {})
        : target(&object), track(kind), to(end), duration(seconds) {}

    /// Reads where the tween starts from, once its delay is over.
    void Begin(const Object& object) {
        switch (track) {
            case Track::LocalScale: from = FromVec3(object.LocalScale()); break;
            case Track::Position: from = FromVec3(object.Position()); break;
            case Track::LocalPosition: from = FromVec3(object.LocalPosition()); break;
            case Track::LocalRotation: from = {object.LocalRotation()}; break;
            // A shake ends where it began, so both ends take the angle read here and the last
            // update puts it back exactly.
            case Track::Shake: from = to = {object.LocalRotation()}; break;
            case Track::Value:
            case Track::Color: break;  // both ends were given
        }
        begun = true;
    }

    // The last value is the end itself, free of rounding. A shake adds a fading sine to its start
    // angle: with swingDegrees 10, eased 0.25 and elapsed 1/32 s, the fade is 0.75, the sine is 1
    // and the offset is 7.5 degrees.
    Channels ValueAt(float eased, bool done) const {
        if (done) return to;
        if (track != Track::Shake) return Lerp(from, to, eased);
        // An ease that overshoots 1 would make the fade negative and flip the swing; the clamp
        // holds it at 0.
        const float fade = Clamp01(1 - eased);
        // Uses elapsed seconds, not progress, so the swing rate is the same for short and long
        // shakes.
        const auto swing = static_cast<float>(std::sin(2 * kPi * kShakeSwingsPerSecond * elapsed));
        return {from[0] + swingDegrees * fade * swing};
    }

    void Write(Object& object, const Channels& value) const {
        switch (track) {
            case Track::LocalScale: object.SetLocalScale(ToVec3(value)); break;
            case Track::Position: object.SetPosition(ToVec3(value)); break;
            case Track::LocalPosition: object.SetLocalPosition(ToVec3(value)); break;
            case Track::LocalRotation:
            case Track::Shake: object.SetLocalRotation(value[0]); break;
            case Track::Value:
                if (onValue) onValue(value[0]);
                break;
            case Track::Color:
                if (onColor) onColor(ToColor(value));
                break;
        }
    }

    std::uint64_t id = 0;
    Ref<Object> target;
    Track track;
    Channels from{};
    Channels to{};
    float swingDegrees = 0;  // shakes only
    float duration;
    double elapsed = 0;
    bool begun = false;
    bool over = false;  // ended or stopped: dropped after the pass
    TweenOptions options;
    std::function<void(float)> onValue;
    std::function<void(Color)> onColor;
};

Tweens& Tweens::Of(World& world) {
    if (Tweens* tweens = world.GetSystem<Tweens>()) return *tweens;
    return world.AddSystem<Tweens>();
}

// Defined here because the vectors need the complete Entry, which the header only declares.
Tweens::Tweens() = default;
Tweens::~Tweens() = default;

TweenHandle Tweens::ScaleTo(Object& target, Vec3 to, float seconds, TweenOptions options) {
    return Start(Entry(target, Track::LocalScale, seconds, FromVec3(to)), std::move(options));
}

TweenHandle Tweens::MoveTo(Object& target, Vec3 worldTo, float seconds, TweenOptions options) {
    return Start(Entry(target, Track::Position, seconds, FromVec3(worldTo)), std::move(options));
}

TweenHandle Tweens::MoveToLocal(Object& target, Vec3 localTo, float seconds, TweenOptions options) {
    return Start(Entry(target, Track::LocalPosition, seconds, FromVec3(localTo)), std::move(options));
}

TweenHandle Tweens::RotateTo(Object& target, float degreesZ, float seconds, TweenOptions options) {
    return Start(Entry(target, Track::LocalRotation, seconds, {degreesZ}), std::move(options));
}

TweenHandle Tweens::ValueTo(Object& owner, float from, float to, float seconds, std::function<void(float)> onValue,
                            TweenOptions options) {
    Entry entry(owner, Track::Value, seconds, {to});
    // Begin leaves both ends of a value tween alone, so the start must be set here.
    entry.from = {from};
    entry.onValue = std::move(onValue);
    return Start(std::move(entry), std::move(options));
}

TweenHandle Tweens::ColorTo(Object& owner, Color from, Color to, float seconds, std::function<void(Color)> onValue,
                            TweenOptions options) {
    Entry entry(owner, Track::Color, seconds, FromColor(to));
    entry.from = FromColor(from);
    entry.onColor = std::move(onValue);
    return Start(std::move(entry), std::move(options));
}

TweenHandle Tweens::ShakeRotation(Object& target, float degrees, float seconds, TweenOptions options) {
    Entry entry(target, Track::Shake, seconds);
    entry.swingDegrees = degrees;
    return Start(std::move(entry), std::move(options));
}

TweenHandle Tweens::Start(Entry entry, TweenOptions options) {
    // Must come before the new entry is queued, or a named entry would match its own key and be
    // stopped at once.
    if (Object* target = entry.target.Get()) Stop(*target, options.name);
    // Advance would count a delay below zero as time already played, so it is raised to zero.
    options.delay = std::max(options.delay, 0.0f);
    // Ids count up from 1, so a default handle with id 0 matches no tween.
    entry.id = nextId_++;
    entry.options = std::move(options);
    const TweenHandle handle{entry.id};
    pending_.push_back(std::move(entry));
    return handle;
}

template <class Match>
void Tweens::StopWhere(Match match) {
    for (auto* list : {&entries_, &pending_}) {
        for (Entry& entry : *list) {
            if (match(entry)) entry.over = true;
        }
    }
}

template <class Match>
bool Tweens::AnyRunning(Match match) const {
    for (const auto* list : {&entries_, &pending_}) {
        for (const Entry& entry : *list) {
            if (!entry.over && match(entry)) return true;
        }
    }
    return false;
}

void Tweens::Stop(TweenHandle handle) {
    StopWhere([&](const Entry& entry) { return entry.id == handle.id; });
}

void Tweens::Stop(Object& target, std::string_view name) {
    // An unnamed tween has no key; without this check an empty name would match the object's
    // unnamed tweens and stop them all.
    if (name.empty()) return;
    StopWhere([&](const Entry& entry) {
        return entry.target.GetHandle() == target.GetHandle() && entry.options.name == name;
    });
}

void Tweens::StopAll(Object& target) {
    StopWhere([&](const Entry& entry) { return entry.target.GetHandle() == target.GetHandle(); });
}

bool Tweens::IsRunning(TweenHandle handle) const {
    return AnyRunning([&](const Entry& entry) { return entry.id == handle.id; });
}

bool Tweens::IsRunning(const Object& target, std::string_view name) const {
    if (name.empty()) return false;
    return AnyRunning([&](const Entry& entry) {
        return entry.target.GetHandle() == target.GetHandle() && entry.options.name == name;
    });
}

std::size_t Tweens::RunningCount() const {
    auto running = [](const Entry& entry) { return !entry.over; };
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), running) +
                                    std::count_if(pending_.begin(), pending_.end(), running));
}

void Tweens::Animate(World& world) {
    // A tween started earlier in this frame joins now and gets the whole frame's time, not just
    // the part since it was started.
    entries_.insert(entries_.end(), std::make_move_iterator(pending_.begin()), std::make_move_iterator(pending_.end()));
    pending_.clear();
    const float scaled = world.Time().DeltaTime();
    const float unscaled = world.Time().UnscaledDeltaTime();
    for (Entry& entry : entries_) {
        if (!entry.over) Advance(entry, entry.options.ignoreTimeScale ? unscaled : scaled);
    }
    std::erase_if(entries_, [](const Entry& entry) { return entry.over; });
}

void Tweens::Advance(Entry& entry, float seconds) {
    Object* target = entry.target.Get();
    // A target that is gone or going ends the tween with no last write and no onComplete.
    if (!target || target->IsBeingDestroyed()) {
        entry.over = true;
        return;
    }
    if (!entry.begun) {
        // The delay is counted down in place. With a delay of 0.05 s and frames of 0.02 s it goes
        // 0.03, 0.01, -0.01, so the tween begins in the third frame with 0.01 s already played.
        entry.options.delay -= seconds;
        if (entry.options.delay > 0) return;
        seconds = -entry.options.delay;  // what the frame had left after the delay
        entry.Begin(*target);
    }
    entry.elapsed += seconds;
    // A duration of zero is done on the first step, which also keeps the division below from being
    // reached.
    const bool done = entry.elapsed + kEndSlackSeconds >= entry.duration;
    const float eased = done ? 1 : EaseValue(entry.options.ease, static_cast<float>(entry.elapsed / entry.duration));
    entry.Write(*target, entry.ValueAt(eased, done));
    if (entry.options.onUpdate) entry.options.onUpdate(eased);
    if (!done || entry.over) return;  // a callback may have stopped it
    // Set before onComplete, so that inside the callback the tween already reads as not running.
    entry.over = true;
    // A callback above may have destroyed the target. World::Destroy only queues it, so the
    // pointer can still be read here.
    if (entry.options.onComplete && !target->IsBeingDestroyed()) entry.options.onComplete();
}

}  // namespace rt
