#pragma once
// An event that game objects raise and others listen to. Handlers run in the
// order they were added. A handler may add or remove handlers (itself
// included) while the event runs: a removed handler is not called again, and
// one added during a run waits for the next run.
//
// A handler is registered with its owner, the object or behaviour whose
// state it touches, and is dropped once the owner is destroyed: a handler
// that captured its owner never runs after the owner is gone. Only code
// whose captures outlive the signal itself (a test's locals, the app's own
// loop) registers without an owner.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

#include "platform/core/handle.hpp"

namespace rt {

template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;
    using HandlerId = std::uint64_t;

    /// The handler runs while `owner` lives and is dropped once it is destroyed.
    HandlerId Add(const Entity& owner, Handler handler) { return Append(owner.GetHandle(), true, std::move(handler)); }
    /// The handler runs until removed; for captures that outlive the signal.
    HandlerId AddUnowned(Handler handler) { return Append({}, false, std::move(handler)); }

    /// Unknown or already removed ids are ignored.
    void Remove(HandlerId id) {
        for (auto entry = handlers_.begin(); entry != handlers_.end(); ++entry) {
            if (entry->id != id || entry->removed) continue;
            // A running handler must outlive its own call, so during a run it is only marked.
            if (runDepth_ > 0) {
                entry->removed = true;
            } else {
                handlers_.erase(entry);
            }
            return;
        }
    }

    void Invoke(Args... args) {
        ++runDepth_;
        // Elements of a deque stay in place while more are appended behind them.
        const std::size_t count = handlers_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = handlers_[i];
            if (entry.owned && !HandleTable::Shared().Get(entry.owner)) entry.removed = true;
            if (!entry.removed) entry.handler(args...);
        }
        if (--runDepth_ == 0) std::erase_if(handlers_, [](const Entry& entry) { return entry.removed; });
    }

    /// Handlers that would run now (those of destroyed owners are not counted).
    bool HasHandlers() const {
        for (const Entry& entry : handlers_) {
            if (!entry.removed && (!entry.owned || HandleTable::Shared().Get(entry.owner))) return true;
        }
        return false;
    }

private:
    struct Entry {
        HandlerId id;
        Handler handler;
        Handle owner;
        bool owned;
        bool removed;
    };

    HandlerId Append(Handle owner, bool owned, Handler handler) {
        handlers_.push_back({++lastId_, std::move(handler), owner, owned, false});
        return lastId_;
    }

    std::deque<Entry> handlers_;
    HandlerId lastId_ = 0;
    int runDepth_ = 0;
};

}  // namespace rt
