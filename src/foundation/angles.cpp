#include "foundation/angles.hpp"

#include <algorithm>
#include <cmath>

namespace Quorvane {
namespace {

// The game's degrees per radian, a touch larger than the float nearest 180 / π.
constexpr float kDegreesPerRadian = 57.29578f;

// Single-precision angles computed in double and rounded once, so headings
// come out the same on every platform's float maths library.
float Asin(float value) { return static_cast<float>(std::asin(static_cast<double>(value))); }
float Acos(float value) { return static_cast<float>(std::acos(static_cast<double>(value))); }

}  // namespace

float DirectionToDegree(rt::Vec2 direction) {
    if (direction.x > 0) return Asin(direction.y) * kDegreesPerRadian;
    if (direction.y > 0) return Acos(direction.x) * kDegreesPerRadian;
    return (Asin(std::clamp(-direction.y, -1.0f, 1.0f)) + rt::kPi) * kDegreesPerRadian;
}

float NormalizedDegrees(float degrees) {
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360.0f : wrapped;
}

float AngleBetweenVector2(rt::Vec2 a, rt::Vec2 b) {
    constexpr rt::Vec2 kRight{1, 0};
    constexpr float kTooShort = 1e-15f;
    const rt::Vec2 difference = b - a;
    const float lengths = std::sqrt(kRight.SqrLength() * difference.SqrLength());
    if (lengths < kTooShort) return 0;
    const float cosine = std::clamp(rt::Dot(kRight, difference) / lengths, -1.0f, 1.0f);
    const float unsignedAngle = Acos(cosine) * kDegreesPerRadian;
    return b.y < a.y ? -unsignedAngle : unsignedAngle;
}

}  // namespace Quorvane
