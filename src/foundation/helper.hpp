#pragma once
// One place to reach the small helpers the screens use all over: amount and
// timer texts, the local day clock, weighted draws, the screen's shape and
// headings. Each lives in its own header; this only gathers them.

#include "foundation/angles.hpp"
#include "foundation/game_clock.hpp"
#include "foundation/number_format.hpp"
#include "foundation/priority_random.hpp"
#include "foundation/screen_shape.hpp"

namespace Quorvane {

struct Helper {
    static constexpr const auto& NUM_FORMAT_END = kAmountSuffixes;

    static std::string FormatDecimal(const BigAmount& num) { return Quorvane::FormatDecimal(num); }
    static std::string Format6(const BigAmount& num) { return Quorvane::Format6(num); }
    static std::string FormatTime(int time) { return Quorvane::FormatTime(time); }
    static std::string FormatTime6(int time) { return Quorvane::FormatTime6(time); }

    static TimeSpan CurrentTimeSpan() { return Quorvane::CurrentTimeSpan(); }

    static int GetPriorityRandomIndex(std::span<const int> args) { return Quorvane::GetPriorityRandomIndex(args); }
    static int GetPriorityRandomIndex(std::span<const int> args, rt::Random& random) {
        return Quorvane::GetPriorityRandomIndex(args, random);
    }

    static bool IsIPhoneX() { return Quorvane::IsIPhoneX(); }

    static float DirectionToDegree(rt::Vec2 dir) { return Quorvane::DirectionToDegree(dir); }
    static float AngleBetweenVector2(rt::Vec2 a, rt::Vec2 b) { return Quorvane::AngleBetweenVector2(a, b); }
};

}  // namespace Quorvane
