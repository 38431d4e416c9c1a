#pragma once
// Tweens: an object's scale, position or rotation, or any value, animated
// over time along an easing curve. The world advances them once a frame,
// after the routines.
//
//   rt::Tweens::Of(world).ScaleTo(button, rt::Vec3::One(), 0.3f,
//                                 {.name = "ScaleIn", .ease = rt::Ease::EaseOutBack});
//
// A tween reads where it starts from when it actually starts (after its
// delay), ends on exactly its end value, and ends silently when its object is
// destroyed. It keeps running while its object is inactive. Tweens started
// from a tween's callback join on the next frame.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/easing.hpp"
#include "platform/core/math.hpp"
#include "platform/core/world_system.hpp"

namespace rt {

class Object;
class World;

// Every member has an initializer so that designated initializers may skip any.
struct TweenOptions {
    /// A named tween is keyed by (object, name): starting another with the
    /// same key stops the old one. Unnamed tweens never replace each other.
    std::string name{};
    /// Seconds before it starts, on the same clock as the tween.
    float delay = 0;
    Ease ease = Ease::Linear;
    /// Runs on real time, for screens that animate while the game is frozen.
    bool ignoreTimeScale = false;
    /// After each update, with the eased progress (1 on the last one).
    std::function<void(float)> onUpdate{};
    /// Once, when the tween ends normally: not when stopped or when its object is gone.
    std::function<void()> onComplete{};
};

/// Names a tween so that it can be stopped; reads as not running once it ended.
struct TweenHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TweenHandle&) const = default;
};

class Tweens : public WorldSystem {
public:
    /// The world's tween system, added on first use.
    static Tweens& Of(World& world);

    Tweens();
    ~Tweens() override;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    /// Local scale.
    TweenHandle ScaleTo(Object& target, Vec3 to, float seconds, TweenOptions options = {});
    /// World position.
    TweenHandle MoveTo(Object& target, Vec3 worldTo, float seconds, TweenOptions options = {});
    TweenHandle MoveToLocal(Object& target, Vec3 localTo, float seconds, TweenOptions options = {});
    /// Local rotation about z. It turns the way the numbers say, with no wrap
    /// to the shorter way round: from 350 to 10 degrees it turns back 340.
    TweenHandle RotateTo(Object& target, float degreesZ, float seconds, TweenOptions options = {});
    /// Feeds onValue a number going from `from` to `to`; `owner` bounds its life.
    TweenHandle ValueTo(Object& owner, float from, float to, float seconds, std::function<void(float)> onValue,
                        TweenOptions options = {});
    TweenHandle ColorTo(Object& owner, Color from, Color to, float seconds, std::function<void(Color)> onValue,
                        TweenOptions options = {});
    /// Swings the local rotation about z to either side of where it stood, up
    /// to `degrees`, the swing fading along the ease; it ends on the start angle.
    TweenHandle ShakeRotation(Object& target, float degrees, float seconds, TweenOptions options = {});

    // Stopping never calls the completion callback.
    void Stop(TweenHandle handle);
    void Stop(Object& target, std::string_view name);
    void StopAll(Object& target);

    bool IsRunning(TweenHandle handle) const;
    bool IsRunning(const Object& target, std::string_view name) const;
    std::size_t RunningCount() const;

    /// Step 6 of the frame: advances every tween.
    void Animate(World& world) override;

private:
    enum class Track : std::uint8_t;
    struct Entry;

    TweenHandle Start(Entry entry, TweenOptions options);
    void Advance(Entry& entry, float seconds);
    template <class Match>
    void StopWhere(Match match);
    template <class Match>
    bool AnyRunning(Match match) const;

    // Tweens started since the last pass wait in pending_, so that callbacks
    // run during a pass never move the entries being advanced.
    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    std::uint64_t nextId_ = 1;
};

}  // namespace rt
