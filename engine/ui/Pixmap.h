// Pixmap: a CPU image of 32-bit pixels, 0xAARRGGBB with straight alpha, and
// the small anti-aliased painter the procedural sprites are drawn with.
//
//   engine::Pixmap px(64, 64);
//   px.Fill([](float x, float y) { return engine::sdf::Circle(x - 32, y - 32, 30); },
//           [](float, float) { return engine::Color{1, 0.8f, 0.2f, 1}; });
//
// Plain value; any thread may draw into its own pixmap.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/ui/ColorUtil.h"

namespace engine {

class Pixmap {
public:
    Pixmap() = default;
    Pixmap(int width, int height) : m_width(width), m_height(height), m_pixels(Count(), 0u) {}

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::uint32_t* Data() const { return m_pixels.data(); }
    std::uint32_t* MutableData() { return m_pixels.data(); }
    std::uint32_t At(int x, int y) const { return m_pixels[Index(x, y)]; }

    // Composites `color` over the pixel with the given coverage (0..1).
    void Blend(int x, int y, const Color& color, float coverage);

    // Paints every pixel where the signed distance `shape(x, y)` (in pixels,
    // negative inside) is below zero, with a one-pixel anti-aliased edge;
    // `feather` widens the edge into a soft blur (shadows and glows).
    template <typename Shape, typename Paint>
    void Fill(Shape shape, Paint paint, float feather = 0.0f) {
        float soft = 0.5f + feather;
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                float px = static_cast<float>(x) + 0.5f;
                float py = static_cast<float>(y) + 0.5f;
                float d = shape(px, py);
                if (d >= soft)
                    continue;
                float coverage = d <= -soft ? 1.0f : (soft - d) / (2.0f * soft);
                Blend(x, y, paint(px, py), coverage);
            }
        }
    }

private:
    std::size_t Count() const {
        return static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
    }
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
               static_cast<std::size_t>(x);
    }

    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_pixels;
};

// Signed distance functions in pixels; negative inside.
namespace sdf {

inline float Circle(float x, float y, float r) {
    return std::sqrt(x * x + y * y) - r;
}

inline float RoundRect(float x, float y, float halfW, float halfH, float radius) {
    radius = std::fmax(0.0f, std::fmin(radius, std::fmin(halfW, halfH)));
    float qx = std::fabs(x) - halfW + radius;
    float qy = std::fabs(y) - halfH + radius;
    float ox = std::fmax(qx, 0.0f);
    float oy = std::fmax(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::fmin(std::fmax(qx, qy), 0.0f) - radius;
}

// Hexagon with corners up and down (rows of cells run horizontally);
// `r` is the centre-to-corner distance, `round` rounds the corners.
float Hexagon(float x, float y, float r, float round);

// Capsule from (ax, ay) to (bx, by).
float Capsule(float x, float y, float ax, float ay, float bx, float by, float r);

// Regular star or flower: `points` lobes between radii `inner` and `outer`.
float Star(float x, float y, int points, float inner, float outer, float angle0);

inline float Ring(float x, float y, float r, float thickness) {
    return std::fabs(Circle(x, y, r)) - thickness * 0.5f;
}

// Any simple polygon, vertices in order (either winding).
float Polygon(float x, float y, const float* xy, int count);

inline float Union(float a, float b) {
    return std::fmin(a, b);
}
inline float Subtract(float a, float b) {
    return std::fmax(a, -b);
}

}  // namespace sdf

}  // namespace engine
