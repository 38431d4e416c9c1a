#pragma once
// The race's physics layers and who meets whom. The road has two levels,
// the lower "Road" and the upper "OverRoad" where it crosses itself; cars
// drive on one of them ("Car" or "OverCar") and meet only its walls and
// triggers and the cars beside them. A wreck ("DeathCar") meets nothing. The
// computer drivers' guide areas meet nothing either: cars only ask whether
// they overlap one.
//
// The sorting layers of the same names are the runtime's default order
// (Road, Car, OverRoad, OverCar bottom to top), so only physics needs setting.

#include <string_view>

namespace rt {
class World;
}  // namespace rt

namespace race_layers {
inline constexpr const char* kRoad = "Road";
inline constexpr const char* kOverRoad = "OverRoad";
inline constexpr const char* kCar = "Car";
inline constexpr const char* kOverCar = "OverCar";
inline constexpr const char* kDeathCar = "DeathCar";
inline constexpr const char* kAIFlingGuide = "AIFlingGuide";
inline constexpr const char* kAIReleaseGuide = "AIReleaseGuide";
inline constexpr const char* kAIEarlyReleaseGuide = "AIEarlyReleaseGuide";

/// The layer of the cars that drive on the road level of that name.
inline const char* CarLevelOn(std::string_view roadLevel) { return roadLevel == kOverRoad ? kOverCar : kCar; }
}  // namespace race_layers

/// Names the layers in the world's physics and sets their matrix.
void InstallRaceLayers(rt::World& world);
