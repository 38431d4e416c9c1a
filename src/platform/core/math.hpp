/*
 * Supplies small value types with componentwise arithmetic, and free functions for products,
 * distances, interpolation and colour mixing. Binary operators return new values, while the
 * compound ones change their left operand in place. Rotate takes degrees and converts them itself,
 * so callers pass no radians. The types hold whatever they are given: neither constructors nor
 * operators clamp or normalize.
 */
#pragma once
// Plain value types of the runtime: 2D and 3D vectors and RGBA colours.

#include <cmath>

namespace rt {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor isn't checked: under IEEE floats a zero yields infinities or NaNs, so test a
    // doubtful one first.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Compares exactly, so values that differ only by rounding are unequal, and a NaN is unequal
    // even to itself.
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    // Spares the square root when comparing distances: Length() < 5 is the same test as
    // SqrLength() < 25, rounding aside.
    constexpr float SqrLength() const { return x * x + y * y; }
    Vec2 Normalized() const {
        float len = Length();
        // A length of 1e-5 or less yields the zero vector instead of a division by almost nothing,
        // so callers must expect length 0 as well as 1. (3, 4) has length 5 and becomes (0.6,
        // 0.8).
        return len > 1e-5f ? Vec2{x / len, y / len} : Vec2{};
    }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }
constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// Positive when b lies counter-clockwise of a, negative when clockwise, 0 when parallel: (1, 0)
// and (0, 1) give 1.
constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }

/// Rotates a vector counter-clockwise by an angle in degrees.
inline Vec2 Rotate(Vec2 v, float degrees) {
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    // (1, 0) turned by 90 degrees has c near 0 and s = 1, giving about (0, 1).
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is expected and gets z = 0.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;

    constexpr Vec2 xy() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 Normalized() const {
        float len = Length();
        return len > 1e-5f ? Vec3{x / len, y / len, z / len} : Vec3{};
    }

    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }

// t isn't clamped, so an eased fraction above 1 overshoots: Lerp(2, 6, 0.5) is 4 and Lerp(2, 6,
// 1.5) is 8.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
// A NaN fails both comparisons and is returned as it is.
constexpr float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

/// An RGBA colour with components in [0, 1].
struct Color {
    // The default, opaque white, leaves a colour unchanged when used as the tint in Modulate.
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Its colour channels are 0 too, so a Lerp halfway to White gives half-transparent grey, not
    // half-transparent white.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

constexpr Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
/// A colour as drawn through a tint: channel by channel, alpha included.
constexpr Color Modulate(Color c, Color tint) { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }

}  // namespace rt
