#pragma once
// A list the level designer edits and reorders by hand; the game only reads
// and enumerates it.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace Quorvane {

template <typename T>
struct ReorderableList {
    std::vector<T> List;

    T& operator[](std::size_t index) { return List[index]; }
    const T& operator[](std::size_t index) const { return List[index]; }

    void Add(T item) { List.push_back(std::move(item)); }

    /// Removes the first element equal to `item`; false when there is none.
    bool Remove(const T& item) {
        const auto found = std::find(List.begin(), List.end(), item);
        if (found == List.end()) return false;
        List.erase(found);
        return true;
    }

    auto begin() { return List.begin(); }
    auto end() { return List.end(); }
    auto begin() const { return List.begin(); }
    auto end() const { return List.end(); }
};

}  // namespace Quorvane
