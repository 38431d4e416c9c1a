/*
 * Runs coroutines for behaviours, a stretch at a time. Start runs a routine to its first wait,
 * where the awaiter calls Suspend to note in the entry what is awaited and which coroutine to
 * continue; ResumeFrame and ResumeEndOfFrame later resume the entries that are due. The static
 * resuming pointers tell awaiters which entry and clock apply, and are saved and restored around
 * each resume so that one routine can start another. Stopping only marks an entry; RemoveEnded
 * frees it.
 */
#include "platform/core/routine.hpp"

#include <algorithm>
#include <cstdlib>

#include "platform/core/behaviour.hpp"
#include "platform/system/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/time.hpp"

namespace rt {

RoutineScheduler* RoutineScheduler::resumingScheduler_ = nullptr;
RoutineScheduler::Entry* RoutineScheduler::resumingEntry_ = nullptr;
const Time* RoutineScheduler::resumingTime_ = nullptr;

void Routine::promise_type::unhandled_exception() {
    // The game throws no exceptions of its own; one escaping a routine is a bug.
    Log::Error("An exception escaped a routine");
    std::abort();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        // Emptying the source keeps two Routines from owning, and destroying, the same coroutine
        // frame.
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> parent) {
    handle_.promise().continuation = parent;
    // While a nested routine runs, the entry must continue the innermost coroutine, not its
    // parent. Returning the handle then starts the nested routine at once, without waiting for a
    // frame.
    if (auto* entry = RoutineScheduler::resumingEntry_) entry->current = handle_;
    return handle_;
}

void RoutineScheduler::Suspend(std::coroutine_handle<> handle, WaitKind kind, double wakeAt,
                               std::function<bool()> condition) {
    Entry* entry = resumingEntry_;
    if (!entry) {
        Log::Error("A routine waited outside the routine scheduler");
        return;
    }
    entry->current = handle;
    entry->wait = kind;
    entry->waitFrame = resumingTime_->FrameCount();
    entry->wakeAt = wakeAt;
    entry->condition = std::move(condition);
}

void WaitSeconds::await_suspend(std::coroutine_handle<> handle) const {
    // wakeAt is a point in time, not a duration: waiting 1.5 at time 12 stores 13.5. IsDue must
    // compare it with the same clock, which is why the realtime wait has its own kind.
    RoutineScheduler::Suspend(handle, RoutineScheduler::WaitKind::Seconds,
                              RoutineScheduler::resumingTime_->TimeSinceStart() + seconds);
}

void WaitSecondsRealtime::await_suspend(std::coroutine_handle<> handle) const {
    RoutineScheduler::Suspend(handle, RoutineScheduler::WaitKind::RealtimeSeconds,
                              RoutineScheduler::resumingTime_->UnscaledTime() + seconds);
}

void NextFrame::await_suspend(std::coroutine_handle<> handle) const {
    RoutineScheduler::Suspend(handle, RoutineScheduler::WaitKind::NextFrame);
}

void EndOfFrame::await_suspend(std::coroutine_handle<> handle) const {
    RoutineScheduler::Suspend(handle, RoutineScheduler::WaitKind::EndOfFrame);
}

void WaitUntil::await_suspend(std::coroutine_handle<> handle) {
    // The entry takes over the condition, which IsDue then calls on each check until it returns
    // true.
    RoutineScheduler::Suspend(handle, RoutineScheduler::WaitKind::Until, 0, std::move(condition));
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : entries_) entry->stopped = true;
    entries_.clear();
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine, const Time& time) {
    if (!owner.GetObject().ActiveInHierarchy()) {
        Log::Error("Routine couldn't be started because the object '" + owner.GetObject().Name() +
                   "' is inactive");
        return {};
    }
    if (routine.Done()) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = &owner;
    // Must be read before the next line, since moving the routine into root empties its handle.
    entry->current = routine.handle_;
    entry->root = std::move(routine);
    Entry& started = *entry;
    entries_.push_back(std::move(entry));
    // Raised before the first resume, because a routine that ends without waiting reaches Finish,
    // which lowers the count again.
    ++owner.routineCount_;

    // Start may be called from inside another routine, whose clock has to be back in place when
    // this one returns.
    const Time* outerTime = std::exchange(resumingTime_, &time);
    Resume(started);
    resumingTime_ = outerTime;
    return started.stopped ? RoutineHandle{} : RoutineHandle{started.id};
}

void RoutineScheduler::Resume(Entry& entry) {
    RoutineScheduler* outerScheduler = std::exchange(resumingScheduler_, this);
    Entry* outerEntry = std::exchange(resumingEntry_, &entry);
    // The old wait is cleared before resuming, as the next awaiter writes its own wait into the
    // entry during resume(); clearing afterwards would wipe it out.
    entry.wait = WaitKind::None;
    entry.condition = {};
    entry.current.resume();
    resumingEntry_ = outerEntry;
    resumingScheduler_ = outerScheduler;
    // Tests the root rather than current: a nested routine that ends doesn't end the whole chain.
    if (entry.root.Done()) Finish(entry);
}

void RoutineScheduler::Finish(Entry& entry) {
    // Keeps a second stop from lowering the owner's count twice.
    if (entry.stopped) return;
    entry.stopped = true;
    // The owner may already be destroyed, in which case there is no count left to lower.
    if (Behaviour* owner = entry.owner.Get()) --owner->routineCount_;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& entry : entries_) {
        // The entry stays in the list, as the caller may be inside a resume loop. A routine that
        // stops itself runs on to its next wait and isn't resumed after that.
        if (entry->id == handle.id) Finish(*entry);
    }
}

void RoutineScheduler::StopAllOwnedBy(const Behaviour& owner) {
    // The count spares a scan of all entries for behaviours with no running routines.
    if (owner.routineCount_ == 0) return;
    for (auto& entry : entries_) {
        if (entry->owner.Get() == &owner) Finish(*entry);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->id == handle.id && !e->stopped; });
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

bool RoutineScheduler::IsDue(const Entry& entry, const Time& time) const {
    // Waits begun in frame 10 are not due before frame 11, even for 0 seconds or a condition that
    // already holds.
    if (entry.stopped || time.FrameCount() <= entry.waitFrame) return false;
    switch (entry.wait) {
        case WaitKind::None:
        case WaitKind::NextFrame: return true;
        // Resumes in the first frame at or past the mark: a wakeAt of 13.5 is met at 13.51 if the
        // frame before was at 13.49.
        case WaitKind::Seconds: return time.TimeSinceStart() >= entry.wakeAt;
        case WaitKind::RealtimeSeconds: return time.UnscaledTime() >= entry.wakeAt;
        case WaitKind::Until: return entry.condition && entry.condition();
        // Left to ResumeEndOfFrame, which checks for this kind itself.
        case WaitKind::EndOfFrame: return false;
    }
    return false;
}

void RoutineScheduler::ResumeFrame(const Time& time) {
    const Time* outerTime = std::exchange(resumingTime_, &time);
    // Routines started while resuming wait for the next frame; the entries
    // are heap-allocated, so growth of the list never moves the ones we hold.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (IsDue(entry, time)) Resume(entry);
    }
    resumingTime_ = outerTime;
    RemoveEnded();
}

void RoutineScheduler::ResumeEndOfFrame(const Time& time) {
    const Time* outerTime = std::exchange(resumingTime_, &time);
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        // Has no frame test, so a wait begun earlier in this frame ends in the same frame. A
        // routine that waits for the end of frame again is not revisited by this loop and
        // continues at the next call.
        if (!entry.stopped && entry.wait == WaitKind::EndOfFrame) Resume(entry);
    }
    resumingTime_ = outerTime;
    RemoveEnded();
}

void RoutineScheduler::RemoveEnded() {
    // A routine stopped from inside its own body is still on the call stack
    // until the outermost resume returns, so frames are freed only here.
    if (resumingEntry_) return;
    std::erase_if(entries_, [](const auto& e) { return e->stopped; });
}

}  // namespace rt
