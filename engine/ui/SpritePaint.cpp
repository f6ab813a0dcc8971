/*
 * Parses colour text and works out the scale between design units and pixels for the painting
 * templates.
 */
#include "engine/ui/SpritePaint.h"

namespace engine::paint {

Color Hex(const char* text) {
    return ParseHexColor(text).value_or(Color::White());
}

Box Fixed(const Pixmap& p, float w, float h) {
    return {static_cast<float>(p.Width()) / w, static_cast<float>(p.Height()) / h, w, h};
}

Box Stretch(const Pixmap& p, float unit) {
    // The floor avoids dividing by zero below.
    float u = std::max(unit, 0.01f);
    return {u, u, static_cast<float>(p.Width()) / u, static_cast<float>(p.Height()) / u};
}

}  // namespace engine::paint
