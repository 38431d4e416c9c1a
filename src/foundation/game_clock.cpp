/*
 * Wraps the platform's local-time seconds in a TimeSpan, read afresh each call.
 */
#include "foundation/game_clock.hpp"

#include "platform/system/clock.hpp"

namespace Quorvane {

TimeSpan CurrentTimeSpan() { return TimeSpan{rt::Clock::LocalSecondsSince1970()}; }

}  // namespace Quorvane
