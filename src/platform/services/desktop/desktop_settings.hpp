#pragma once
// The switches a developer flips to make the desktop stand-ins of the store
// services misbehave on purpose. They live in the current settings store and
// are read each time they matter, so a change shows at once; without a store
// every switch reads as its fallback.

#include <string>
#include <string_view>

namespace rt {

int DesktopSetting(std::string_view key, int fallback);
float DesktopSetting(std::string_view key, float fallback);
std::string DesktopSetting(std::string_view key, std::string_view fallback);

}  // namespace rt
