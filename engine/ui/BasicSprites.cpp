/*
 * Paints five white shapes and enters them in a catalog by name. Each painter lays out a box of
 * fixed design units, then fills it through a signed distance function, negative inside the shape,
 * with either one colour or a colour computed per point. The catalog keeps the painter beside the
 * sprite's size.
 */
#include "engine/ui/BasicSprites.h"

#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/SpritePaint.h"

namespace engine {

namespace {

using paint::Box;
using paint::Clamp01;
using paint::Fixed;
using paint::Layer;
using paint::Solid;

// The constant distance puts every point far inside the shape, so no edge falls within the square.
void PaintWhite(Pixmap& p, float) {
    Box b = Fixed(p, 8, 8);
    Solid(
        p, b, [](float, float) { return -1e6f; }, Color::White());
}

// Radius 48 around the centre of a 100-unit box leaves 2 units free on each side for the edge.
void PaintCircle(Pixmap& p, float) {
    Box b = Fixed(p, 100, 100);
    Solid(
        p, b, [](float x, float y) { return sdf::Circle(x - 50, y - 50, 48); }, Color::White());
}

void PaintSoftDot(Pixmap& p, float) {
    Box b = Fixed(p, 32, 32);
    Layer(
        p, b, [](float x, float y) { return sdf::Circle(x - 16, y - 16, 15.5f); },
        [](float x, float y) {
            float d = std::sqrt((x - 16) * (x - 16) + (y - 16) * (y - 16)) / 16.0f;
            // Squaring makes the alpha drop quickly from the centre: 8 units out, d is 0.5 and the
            // alpha 0.25.
            float t = Clamp01(1.0f - d);
            return WithAlpha(Color::White(), t * t);
        });
}

void PaintSparkle(Pixmap& p, float) {
    Box b = Fixed(p, 48, 48);
    // The dimmer disc goes down first so that the full-white star is painted over its middle.
    Solid(
        p, b, [](float x, float y) { return sdf::Circle(x - 24, y - 24, 6); },
        WithAlpha(Color::White(), 0.6f), 6.0f);
    Solid(
        p, b, [](float x, float y) { return sdf::Star(x - 24, y - 24, 4, 3, 22, 0); },
        Color::White());
}

void PaintTrail(Pixmap& p, float) {
    // Across the strip (v) the alpha falls off at both edges: the line's anti-aliasing.
    Box b = Fixed(p, 16, 32);
    Layer(
        p, b, [](float, float) { return -1e6f; },
        [](float, float y) {
            // d is 0 on the centre line and 1 at the edges. The factor 3 keeps the inner two
            // thirds opaque; at y = 4, d is 0.75 and the alpha 0.75.
            float d = std::fabs(y - 16.0f) / 16.0f;
            return WithAlpha(Color::White(), Clamp01((1.0f - d) * 3.0f));
        });
}

}  // namespace

void RegisterBasicSprites(SpriteCatalog& catalog) {
    // The width and height given here repeat those in each painter's Fixed call; change them
    // together.
    catalog.Add(SpriteDef{"white", 8, 8, true, PaintWhite, false});
    catalog.Add(SpriteDef{"circle", 100, 100, false, PaintCircle, false});
    catalog.Add(SpriteDef{"soft_dot", 32, 32, false, PaintSoftDot, false});
    catalog.Add(SpriteDef{"sparkle", 48, 48, false, PaintSparkle, false});
    catalog.Add(SpriteDef{"trail", 16, 32, false, PaintTrail, false});
}

}  // namespace engine
