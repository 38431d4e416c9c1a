#pragma once
// A map that iterates in the order in which its keys were first added, so the
// saved board and purchase counters come out in the order the player made
// them. Entries are never moved once added, so references to values stay
// valid until Clear().

#include <cstddef>
#include <deque>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace data {

template <class Key, class Value>
class InsertionOrderedMap {
public:
    using Entry = std::pair<const Key, Value>;

    InsertionOrderedMap() = default;
    InsertionOrderedMap(const InsertionOrderedMap&) = default;
    InsertionOrderedMap(InsertionOrderedMap&&) noexcept = default;
    // By value and swapped: the entries' const keys rule out assigning them one by one.
    InsertionOrderedMap& operator=(InsertionOrderedMap other) noexcept {
        entries_.swap(other.entries_);
        positions_.swap(other.positions_);
        return *this;
    }
    ~InsertionOrderedMap() = default;

    /// The value under the key, added at the end as Value{} when missing.
    Value& operator[](const Key& key) { return TryEmplace(key).first; }

    /// The value under the key, built from args at the end when missing; true when it was added.
    template <class... Args>
    std::pair<Value&, bool> TryEmplace(const Key& key, Args&&... args) {
        if (Value* found = Find(key)) return {*found, false};
        positions_.emplace(key, entries_.size());
        Entry& added = entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                                             std::forward_as_tuple(std::forward<Args>(args)...));
        return {added.second, true};
    }

    const Value* Find(const Key& key) const {
        const auto found = positions_.find(key);
        return found == positions_.end() ? nullptr : &entries_[found->second].second;
    }
    Value* Find(const Key& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }
    bool Contains(const Key& key) const { return positions_.contains(key); }

    std::size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    void Clear() {
        entries_.clear();
        positions_.clear();
    }

    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::deque<Entry> entries_;  // a deque never moves its elements when growing at the end
    std::unordered_map<Key, std::size_t> positions_;
};

}  // namespace data
