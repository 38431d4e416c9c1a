/*
 * Gives entities slots in the table and takes them back. Vacated slots form a list threaded
 * through nextFree, so the slot freed last is reused first.
 */
#include "platform/core/handle.hpp"

namespace rt {

HandleTable& HandleTable::Shared() {
    static HandleTable table;
    return table;
}

Handle HandleTable::Add(Entity* entity) {
    std::uint32_t index;
    if (freeHead_ != 0) {
        index = freeHead_;
        freeHead_ = slots_[index].nextFree;
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& slot = slots_[index];
    slot.entity = entity;
    slot.nextFree = 0;
    ++live_;
    return {index, slot.generation};
}

void HandleTable::Remove(Handle handle) {
    if (Get(handle) == nullptr) return;
    Slot& slot = slots_[handle.index];
    slot.entity = nullptr;
    // Handles issued earlier keep the old generation, so Get rejects them even after the slot is
    // reused.
    ++slot.generation;
    slot.nextFree = freeHead_;
    freeHead_ = handle.index;
    --live_;
}

}  // namespace rt
