/*
 * Keeps names and ranks in two parallel lists indexed by id. SetOrder appends names and rewrites
 * ranks but removes no name, so an id held by a renderer stays valid through a reorder. A name
 * left out of the current order keeps its id but is treated as Default by IdOf and RankOf.
 */
#include "platform/render/sorting_layers.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "platform/system/log.hpp"

namespace rt {

// Default is seeded first so that it holds id 0, which kDefaultId relies on; SetOrder then ranks
// it 1, above Background.
SortingLayers::SortingLayers() : names_{"Default"}, ranks_{0} {
    SetOrder({"Background", "Default", "Road", "Shadow", "Car", "OverRoad", "OverCar", "Effects", "Foreground"});
}

int SortingLayers::Find(std::string_view name) const {
    const auto found = std::find(names_.begin(), names_.end(), name);
    return found == names_.end() ? -1 : static_cast<int>(found - names_.begin());
}

int SortingLayers::IdOf(std::string_view name) {
    const int id = Find(name);
    if (id >= 0 && ranks_[static_cast<std::size_t>(id)] != kUnranked) return id;
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.emplace_back(name);
        Log::Warning(fmt::format("Unknown sorting layer \"{}\": drawing on Default", name));
    }
    return kDefaultId;
}

const std::string& SortingLayers::NameOf(int id) const {
    const bool known = id >= 0 && static_cast<std::size_t>(id) < names_.size();
    return names_[known ? static_cast<std::size_t>(id) : kDefaultId];
}

int SortingLayers::RankOf(int id) const {
    const bool known = id >= 0 && static_cast<std::size_t>(id) < ranks_.size();
    const int rank = known ? ranks_[static_cast<std::size_t>(id)] : kUnranked;
    return rank != kUnranked ? rank : ranks_[kDefaultId];
}

void SortingLayers::SetOrder(const std::vector<std::string>& bottomToTop) {
    std::fill(ranks_.begin(), ranks_.end(), kUnranked);
    int rank = 0;
    // RankOf falls back on Default's rank, so it must have one; unlisted, it takes 0 and the first
    // listed name gets 1.
    if (std::find(bottomToTop.begin(), bottomToTop.end(), "Default") == bottomToTop.end()) ranks_[kDefaultId] = rank++;
    for (const std::string& name : bottomToTop) {
        int id = Find(name);
        if (id < 0) {
            id = static_cast<int>(names_.size());
            names_.push_back(name);
            ranks_.push_back(kUnranked);
        }
        // A name listed twice keeps its first, lower place and uses up no second rank, so Order
        // has no gaps to fill.
        if (ranks_[static_cast<std::size_t>(id)] == kUnranked) ranks_[static_cast<std::size_t>(id)] = rank++;
    }
    warned_.clear();
}

std::vector<std::string> SortingLayers::Order() const {
    std::vector<std::string> ordered;
    for (std::size_t id = 0; id < names_.size(); ++id) {
        if (ranks_[id] == kUnranked) continue;
        const auto rank = static_cast<std::size_t>(ranks_[id]);
        if (ordered.size() <= rank) ordered.resize(rank + 1);
        ordered[rank] = names_[id];
    }
    return ordered;
}

}  // namespace rt
