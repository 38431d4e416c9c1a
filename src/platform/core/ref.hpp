#pragma once
// Weak references to scene objects and behaviours. A Ref never keeps anything
// alive and reads as absent once its target is destroyed.

#include <type_traits>

#include "platform/core/handle.hpp"

namespace rt {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? target->GetHandle() : Handle{}) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        static_assert(std::is_base_of_v<Entity, T>, "Ref targets objects and behaviours");
        return static_cast<T*>(HandleTable::Shared().Get(handle_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset() { handle_ = {}; }
    Handle GetHandle() const { return handle_; }
    bool operator==(const Ref& other) const { return handle_ == other.handle_; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    Handle handle_;
};

}  // namespace rt
