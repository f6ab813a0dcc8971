// Colour helpers over engine::Color (straight alpha, channels 0..1): hex
// parsing for resource files, tinting and 8-bit conversion for drawing.
//
//   engine::Color gold = engine::ParseHexColor("#f5c542").value();
//   engine::Color faded = engine::WithAlpha(gold, 0.5f);
//
// Plain functions; any thread.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// "#rrggbb" or "#rrggbbaa" (the '#' is optional); nothing on malformed text.
std::optional<Color> ParseHexColor(std::string_view text);

inline Color WithAlpha(Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}
inline Color Multiply(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}

// 8-bit channel, clamped and rounded.
inline std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace engine
