#pragma once
// Identifiers that must never repeat, such as an install id.

#include <string>

namespace rt {

/// A random RFC 4122 version-4 GUID, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" in
/// lower-case hex. Drawn from its own generator, so seeding the game's random
/// for a test never makes GUIDs repeat.
std::string NewGuid();

}  // namespace rt
