// Rgba: a colour with straight (not premultiplied) alpha, components 0..1.
//
//   engine::Rgba gold = engine::Rgba::FromHex("#f5c542").value();
//   engine::Rgba faded = gold.WithAlpha(0.5f);
//
// A plain value type; any thread may use it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct Rgba {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Rgba White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Rgba Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Rgba Clear() { return {1.0f, 1.0f, 1.0f, 0.0f}; }

    // "#rrggbb" or "#rrggbbaa" (the '#' is optional); nothing on malformed text.
    static std::optional<Rgba> FromHex(std::string_view text);

    Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Rgba operator*(const Rgba& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Rgba&) const = default;

    static Rgba Lerp(const Rgba& x, const Rgba& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }

    // 8-bit channels, clamped.
    static std::uint8_t ToByte(float v) {
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
};

}  // namespace engine
