/*
 * Plain float values passed and returned by copy; the arithmetic operators build new values and
 * only the compound assignments change their operand. Nothing is clamped, and equality is exact
 * per component, so results of rounding can compare unequal. The interpolation helpers extrapolate
 * when t lies outside 0 to 1.
 */
#pragma once
// Small value types shared by the whole game: vectors, colours, rectangles.
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root; enough for comparing lengths, provided the limit is squared too.
    constexpr float SqrLength() const { return x * x + y * y; }
    Vec2 Normalized() const {
        float l = Length();
        // A vector of almost no length gives zero instead of a division by zero, so the result is
        // not always of length 1.
        return l > 1e-12f ? Vec2{x / l, y / l} : Vec2{};
    }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 converts to a Vec3 with z = 0 wherever one is expected. The way back
    // drops z and must be asked for with xy().
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    static constexpr float SqrDistance(Vec3 a, Vec3 b) { return (a - b).SqrLength(); }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

// Opaque white by default, which leaves a colour unchanged when multiplied in.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Scales brightness only; alpha stays as it is. Use WithAlpha to change opacity.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a}; }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    // 0xRRGGBB
    static constexpr Color Hex(unsigned rgb, float alpha = 1) {
        // 0xFF8000 gives r = 255/255 = 1, g = 128/255, about 0.5, and b = 0. Bits above the lowest
        // 24 are ignored, so alpha comes only from the second argument.
        return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f,
                alpha};
    }
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // top-left origin in screen space
    // All four edges count as inside, so a point on the shared edge of two adjoining rectangles is
    // in both. A negative width or height contains nothing.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + w && p.y <= y + h;
    }
    constexpr Vec2 Center() const { return {x + w / 2, y + h / 2}; }
    constexpr bool operator==(const Rect&) const = default;
};

constexpr float kPi = 3.14159265358979323846f;
// Multiply degrees by this before calling the standard trigonometric functions: 90 becomes kPi /
// 2.
constexpr float kDeg2Rad = kPi / 180.f;
constexpr float kRad2Deg = 180.f / kPi;

}  // namespace engine
