#pragma once
// The files the generator writes, in the order of the game's sound list: each
// sound's number there is also the number of its clip and of its output group.

#include <span>
#include <string_view>

#include "synth.hpp"

namespace sound_gen {

struct CatalogueEntry {
    int number;  // in the game's sound list; -1 for a sound kept outside it
    std::string_view file;
    std::string_view playedWhen;
    Sound (*make)();
    double peak;  // how loud its loudest sample is, 0..1
};

std::span<const CatalogueEntry> Catalogue();

}  // namespace sound_gen
