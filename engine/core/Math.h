// Small value types of the 2-D engine: vectors, colours, rectangles and the
// affine matrix that places an object in its parent's space.
//
//     engine::Vec3 p{10, 20, 0};
//     engine::Vec3 q = engine::Affine2::Rotation(90).Apply(p);  // (-20, 10, 0)
//
// Plain values with no ownership; safe on any thread.
#pragma once

#include <cmath>
#include <numbers>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
    friend Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
    friend Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
    Vec2& operator+=(Vec2 b) { return *this = *this + b; }
    Vec2& operator-=(Vec2 b) { return *this = *this - b; }

    // Component-wise product, as anchors and pivots scale sizes.
    static Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    float Length() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    Vec3() = default;
    constexpr Vec3(float ax, float ay, float az = 0) : x(ax), y(ay), z(az) {}
    constexpr explicit Vec3(Vec2 v) : x(v.x), y(v.y) {}

    Vec2 XY() const { return {x, y}; }
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator*(float s, Vec3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
    Vec3& operator+=(Vec3 b) { return *this = *this + b; }
    Vec3& operator-=(Vec3 b) { return *this = *this - b; }

    static Vec3 One() { return {1, 1, 1}; }
    static Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
};

// Linear RGBA, each channel 0..1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    friend bool operator==(Color x, Color y) = default;
    static Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    static Color White() { return {1, 1, 1, 1}; }
    static Color Black() { return {0, 0, 0, 1}; }
    static Color Clear() { return {0, 0, 0, 0}; }
};

// Axis-aligned rectangle: `position` is the lower-left corner (y grows upwards).
struct Rect {
    Vec2 position;
    Vec2 size;

    friend bool operator==(Rect a, Rect b) = default;
    float XMin() const { return position.x; }
    float YMin() const { return position.y; }
    float XMax() const { return position.x + size.x; }
    float YMax() const { return position.y + size.y; }
    Vec2 Min() const { return position; }
    Vec2 Max() const { return position + size; }
    Vec2 Center() const { return position + size * 0.5f; }
    bool Contains(Vec2 p) const {
        return p.x >= XMin() && p.x <= XMax() && p.y >= YMin() && p.y <= YMax();
    }
};

inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

inline float DegToRad(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

// x' = a*x + c*y + tx, y' = b*x + d*y + ty; z is carried by offset and factor
// (screens are flat: z only orders drawing).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    float tz = 0, sz = 1;

    static Affine2 Rotation(float degrees) {
        const float r = DegToRad(degrees);
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0, 0, 1};
    }
    // Translation * Rotation * Scale, the order every transform uses.
    static Affine2 Trs(Vec3 t, float degrees, Vec3 s) {
        // Most interface objects are not turned: skip the trigonometry.
        if (degrees == 0) {
            return {s.x, 0, 0, s.y, t.x, t.y, t.z, s.z};
        }
        const float r = DegToRad(degrees);
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y, t.z, s.z};
    }

    Vec3 Apply(Vec3 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, sz * p.z + tz};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    friend Affine2 operator*(const Affine2& m, const Affine2& n) {
        return {m.a * n.a + m.c * n.b,
                m.b * n.a + m.d * n.b,
                m.a * n.c + m.c * n.d,
                m.b * n.c + m.d * n.d,
                m.a * n.tx + m.c * n.ty + m.tx,
                m.b * n.tx + m.d * n.ty + m.ty,
                m.sz * n.tz + m.tz,
                m.sz * n.sz};
    }

    float Determinant() const { return a * d - b * c; }
    // A degenerate matrix (zero scale) inverts to identity rather than NaNs.
    Affine2 Inverse() const {
        const float det = Determinant();
        if (det == 0 || sz == 0) {
            return {};
        }
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty), -tz / sz, 1 / sz};
    }
};

}  // namespace engine
