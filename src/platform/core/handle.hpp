#pragma once
// Generational handles: every scene object and behaviour gets a slot in one
// table. A handle names a slot and the generation it was issued for, so a
// handle to something destroyed is detected (it reads as absent), never followed.

#include <cstdint>
#include <vector>

namespace rt {

class Entity;

struct Handle {
    std::uint32_t index = 0;  // 0 is the null handle
    std::uint32_t generation = 0;

    constexpr bool IsNull() const { return index == 0; }
    constexpr bool operator==(const Handle&) const = default;
};

/// The process-wide table behind every handle. Main thread only.
class HandleTable {
public:
    static HandleTable& Shared();

    Handle Add(Entity* entity);
    void Remove(Handle handle);
    Entity* Get(Handle handle) const {
        if (handle.index == 0 || handle.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[handle.index];
        return slot.generation == handle.generation ? slot.entity : nullptr;
    }
    std::size_t LiveCount() const { return live_; }

private:
    struct Slot {
        Entity* entity = nullptr;
        std::uint32_t generation = 0;
        std::uint32_t nextFree = 0;
    };
    std::vector<Slot> slots_{Slot{}};  // slot 0 stays empty: the null handle
    std::uint32_t freeHead_ = 0;
    std::size_t live_ = 0;
};

/// Anything a handle can name: scene objects and their behaviours.
class Entity {
public:
    Entity() : handle_(HandleTable::Shared().Add(this)) {}
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity() { Release(); }

    Handle GetHandle() const { return handle_; }
    /// False once the entity was destroyed (its handles read as absent).
    bool IsAlive() const { return !handle_.IsNull(); }

protected:
    /// Makes every handle to this entity read as absent from now on.
    void Release() {
        if (handle_.IsNull()) return;
        HandleTable::Shared().Remove(handle_);
        handle_ = {};
    }

private:
    Handle handle_;
};

}  // namespace rt
