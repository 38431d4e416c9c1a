#pragma once
// Timed routines: C++20 coroutines owned by a behaviour, resumed by the world
// once a frame after the Update hooks (end-of-frame waits after drawing).
//
//   rt::Routine Countdown() {
//       co_await rt::WaitSeconds{3.7f};
//       co_await rt::WaitUntil{[this] { return ready; }};
//       co_await Blink();            // a nested routine runs to its end first
//   }
//   StartRoutine(Countdown());
//
// Every wait lasts at least until the next frame, except a WaitUntil whose
// condition already holds and EndOfFrame, which resumes after this frame's
// drawing. Destroying the owner or deactivating its object ends its routines;
// merely disabling the behaviour does not.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/ref.hpp"

namespace rt {

class Behaviour;
class Time;

class [[nodiscard]] Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;  // the routine awaiting this one

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct ToContinuation {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(Handle done) noexcept {
                    auto next = done.promise().continuation;
                    return next ? next : std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return ToContinuation{};
        }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;  // an empty routine, already done
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool Done() const { return !handle_ || handle_.done(); }

    // Awaiting a routine from another runs it as a nested step.
    bool await_ready() const { return Done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent);
    void await_resume() const {}

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

/// Names a running routine so that it can be stopped; reads as finished once it ended.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// What a routine can wait for.
struct WaitSeconds {
    float seconds;
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> handle) const;
    void await_resume() const {}
};
struct WaitSecondsRealtime {
    float seconds;
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> handle) const;
    void await_resume() const {}
};
struct NextFrame {
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> handle) const;
    void await_resume() const {}
};
struct EndOfFrame {
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> handle) const;
    void await_resume() const {}
};
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(std::coroutine_handle<> handle);
    void await_resume() const {}
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Behaviour& owner, Routine routine, const Time& time);
    void Stop(RoutineHandle handle);
    void StopAllOwnedBy(const Behaviour& owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const;

    /// Step 5 of the frame: resumes every routine whose wait is over.
    void ResumeFrame(const Time& time);
    /// Step 9 of the frame: resumes the routines waiting for the end of the frame.
    void ResumeEndOfFrame(const Time& time);

private:
    friend struct WaitSeconds;
    friend struct WaitSecondsRealtime;
    friend struct NextFrame;
    friend struct EndOfFrame;
    friend struct WaitUntil;
    friend class Routine;

    enum class WaitKind { None, NextFrame, Seconds, RealtimeSeconds, Until, EndOfFrame };
    struct Entry {
        std::uint64_t id = 0;
        Ref<Behaviour> owner;
        Routine root;
        std::coroutine_handle<> current;  // innermost routine to resume
        WaitKind wait = WaitKind::None;
        int waitFrame = 0;
        double wakeAt = 0;
        std::function<bool()> condition;
        bool stopped = false;
    };

    static void Suspend(std::coroutine_handle<> handle, WaitKind kind, double wakeAt = 0,
                        std::function<bool()> condition = {});
    bool IsDue(const Entry& entry, const Time& time) const;
    void Resume(Entry& entry);
    void Finish(Entry& entry);
    void RemoveEnded();

    static RoutineScheduler* resumingScheduler_;
    static Entry* resumingEntry_;
    static const Time* resumingTime_;

    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
};

}  // namespace rt
