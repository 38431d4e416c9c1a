#pragma once
// An event that game objects raise and others listen to. Handlers run in the
// order they were added. A handler may add or remove handlers (itself
// included) while the event runs: a removed handler is not called again, and
// one added during a run waits for the next run.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

namespace rt {

template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;
    using HandlerId = std::uint64_t;

    HandlerId Add(Handler handler) {
        handlers_.push_back({++lastId_, std::move(handler), false});
        return lastId_;
    }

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
            if (!handlers_[i].removed) handlers_[i].handler(args...);
        }
        if (--runDepth_ == 0) std::erase_if(handlers_, [](const Entry& entry) { return entry.removed; });
    }

private:
    struct Entry {
        HandlerId id;
        Handler handler;
        bool removed;
    };

    std::deque<Entry> handlers_;
    HandlerId lastId_ = 0;
    int runDepth_ = 0;
};

}  // namespace rt
