#pragma once
// A queue in one block of memory: pushed at the back, dropped from the
// front, cleared at no cost. It grows (doubling) only when full, so a queue
// that has reached its working size never allocates again.

#include <cstddef>
#include <utility>
#include <vector>

namespace rt {

template <class T>
class RingBuffer {
public:
    explicit RingBuffer(std::size_t capacity = 16) : slots_(capacity > 0 ? capacity : 1) {}

    std::size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }
    std::size_t Capacity() const { return slots_.size(); }

    /// Oldest first.
    const T& operator[](std::size_t index) const { return slots_[(head_ + index) % slots_.size()]; }
    const T& Front() const { return (*this)[0]; }
    const T& Back() const { return (*this)[size_ - 1]; }

    void PushBack(T value) {
        if (size_ == slots_.size()) Grow();
        slots_[(head_ + size_) % slots_.size()] = std::move(value);
        ++size_;
    }
    void PopFront() {
        head_ = (head_ + 1) % slots_.size();
        --size_;
    }
    void Clear() {
        head_ = 0;
        size_ = 0;
    }

private:
    void Grow() {
        std::vector<T> bigger(slots_.size() * 2);
        for (std::size_t i = 0; i < size_; ++i) bigger[i] = std::move(slots_[(head_ + i) % slots_.size()]);
        slots_ = std::move(bigger);
        head_ = 0;
    }

    std::vector<T> slots_;
    std::size_t head_ = 0;
    std::size_t size_ = 0;
};

}  // namespace rt
