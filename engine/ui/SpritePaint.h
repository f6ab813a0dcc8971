// SpritePaint: the layered painting kit procedural sprites are drawn with, on
// top of Pixmap::Fill and the sdf shapes: a design box that maps a pixmap onto
// a sprite's natural size, solid and painted layers, and the glossy look (a
// vertical gradient with a soft gloss on its upper part).
//
//   paint::Box b = paint::Fixed(px, 64, 64);  // design units 0..64
//   paint::Glossy(px, b, disc, 5, 59, paint::Hex("#ffd34d"), paint::Hex("#c97a00"), 0.4f);
//
// Shapes and paints take design units. Plain functions; any thread may paint
// into its own pixmap.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/ui/ColorUtil.h"
#include "engine/ui/Pixmap.h"

namespace engine::paint {

// A colour from "#rrggbb" text written in code; white when it is malformed.
Color Hex(const char* text);

inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Vertical gradient from `top` at y0 to `bottom` at y1.
inline Color VGrad(float y, float y0, float y1, const Color& top, const Color& bottom) {
    return Color::Lerp(top, bottom, Clamp01((y - y0) / (y1 - y0)));
}

// Maps a pixmap onto a sprite's design box: fixed sprites scale with the
// pixmap, stretchable ones keep design units of one canvas unit.
struct Box {
    float sx = 1.0f;
    float sy = 1.0f;
    float w = 0.0f;  // design width and height
    float h = 0.0f;
};

Box Fixed(const Pixmap& p, float w, float h);
Box Stretch(const Pixmap& p, float unit);

template <typename Shape, typename Paint>
void Layer(Pixmap& p, const Box& b, Shape shape, Paint paint, float feather = 0.0f) {
    float s = std::min(b.sx, b.sy);
    p.Fill([&](float x, float y) { return shape(x / b.sx, y / b.sy) * s; },
           [&](float x, float y) { return paint(x / b.sx, y / b.sy); }, feather * s);
}

template <typename Shape>
void Solid(Pixmap& p, const Box& b, Shape shape, const Color& color, float feather = 0.0f) {
    Layer(
        p, b, shape, [&](float, float) { return color; }, feather);
}

// The shape with a vertical gradient and a soft gloss on its upper part: the
// look shared by cells, coins and buttons.
template <typename Shape>
void Glossy(Pixmap& p, const Box& b, Shape shape, float top, float bottom, const Color& light,
            const Color& dark, float gloss) {
    Layer(p, b, shape, [&](float, float y) { return VGrad(y, top, bottom, light, dark); });
    float mid = top + (bottom - top) * 0.5f;
    Layer(
        p, b, [&](float x, float y) { return std::fmax(shape(x, y) + 3.0f, y - mid); },
        [&](float, float y) {
            return WithAlpha(Color::White(), gloss * (1.0f - Clamp01((y - top) / (mid - top))));
        },
        1.5f);
}

}  // namespace engine::paint
