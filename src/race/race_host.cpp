#include "race/race_host.hpp"

#include <utility>

namespace {
RaceHost* currentHost = nullptr;
}  // namespace

RaceHost* RaceHost::Current() { return currentHost; }

RaceHost* RaceHost::SetCurrent(RaceHost* host) { return std::exchange(currentHost, host); }
