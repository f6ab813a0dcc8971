/*
 * Composites straight-alpha colours into packed pixels and computes signed distances for shapes.
 * Pixmap::Fill samples a shape at pixel centres, turns the distance into coverage and hands that
 * to Blend. The distance functions keep no state, so a shape callable can offset or combine them
 * freely.
 */
#include "engine/ui/Pixmap.h"

#include <algorithm>
#include <numbers>

namespace engine {

void Pixmap::Blend(int x, int y, const Color& color, float coverage) {
    float sa = std::clamp(color.a * coverage, 0.0f, 1.0f);
    if (sa <= 0.0f)
        return;
    std::uint32_t& dst = m_pixels[Index(x, y)];
    float da = static_cast<float>(dst >> 24) / 255.0f;
    float dr = static_cast<float>((dst >> 16) & 0xFF) / 255.0f;
    float dg = static_cast<float>((dst >> 8) & 0xFF) / 255.0f;
    float db = static_cast<float>(dst & 0xFF) / 255.0f;
    // Colours are weighted by alpha, then divided by the resulting alpha. The early return keeps
    // sa above zero, so oa is too. Opaque white at coverage 0.5 over opaque black gives oa = 1 and
    // r = 0.5.
    float oa = sa + da * (1.0f - sa);
    auto mix = [&](float s, float d) { return (s * sa + d * da * (1.0f - sa)) / oa; };
    float r = mix(color.r, dr);
    float g = mix(color.g, dg);
    float b = mix(color.b, db);
    dst = (static_cast<std::uint32_t>(ToByte(oa)) << 24) |
          (static_cast<std::uint32_t>(ToByte(r)) << 16) |
          (static_cast<std::uint32_t>(ToByte(g)) << 8) | ToByte(b);
}

namespace sdf {

float Hexagon(float x, float y, float r, float round) {
    // Pointy-top hexagon: fold into one sixth, then distance to the flat side.
    constexpr float kCos30 = 0.8660254f;
    float ax = std::fabs(x);
    float ay = std::fabs(y);
    float apothem = (r - round) * kCos30;
    float d = std::fmax(ax, ax * 0.5f + ay * kCos30) - apothem;
    return d - round * kCos30;
}

float Capsule(float x, float y, float ax, float ay, float bx, float by, float r) {
    float px = x - ax;
    float py = y - ay;
    float dx = bx - ax;
    float dy = by - ay;
    float len2 = dx * dx + dy * dy;
    // When both ends coincide h stays 0 and the shape is a circle.
    float h = len2 > 0.0f ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
    float ex = px - dx * h;
    float ey = py - dy * h;
    return std::sqrt(ex * ex + ey * ey) - r;
}

float Star(float x, float y, int points, float inner, float outer, float angle0) {
    float angle = std::atan2(y, x) - angle0;
    float sector = 2.0f * std::numbers::pi_v<float> / static_cast<float>(points);
    // t runs from 0 on a lobe's axis to 1 midway between lobes, moving radius from outer to inner.
    // With 5 points a sector is 72 degrees, so 36 degrees off the axis gives t = 1.
    float t = std::fabs(std::remainder(angle, sector)) / (sector * 0.5f);
    float radius = outer + (inner - outer) * t;
    return (std::sqrt(x * x + y * y) - radius) * 0.8f;
}

float Polygon(float x, float y, const float* xy, int count) {
    float best = 1e30f;
    float sign = 1.0f;
    for (int i = 0, j = count - 1; i < count; j = i, ++i) {
        float vix = xy[2 * i], viy = xy[2 * i + 1];
        float vjx = xy[2 * j], vjy = xy[2 * j + 1];
        float ex = vjx - vix, ey = vjy - viy;
        float wx = x - vix, wy = y - viy;
        float len2 = ex * ex + ey * ey;
        float h = len2 > 0.0f ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
        float bx = wx - ex * h, by = wy - ey * h;
        best = std::fmin(best, bx * bx + by * by);
        // An edge that spans y flips the sign when it passes on one side of the point; an odd
        // number of flips leaves the result negative, meaning inside.
        bool c1 = y >= viy, c2 = y<vjy, c3 = ex * wy> ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
            sign = -sign;
    }
    return sign * std::sqrt(best);
}

}  // namespace sdf

}  // namespace engine
