/*
 * Draws the game's art in code and hands it to a sprite catalog by name. Painters describe shapes
 * as signed distance functions, negative inside and positive outside, so subtracting a number from
 * a distance grows the shape and adding one shrinks it. Passes are stacked from back to front,
 * commonly shadow, outline, face and details, so their order decides what stays visible. Painters
 * work in design units with y growing downward, either in a Fixed box of known size or in a
 * Stretch box whose width and height they read back. Register pairs the painters with names and
 * sizes through two small helpers that differ in the final flag they set.
 */
#include "art/GameArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/SpritePaint.h"

namespace {

using engine::Color;
using engine::Pixmap;
using engine::SpriteDef;
using engine::WithAlpha;
using engine::paint::Box;
using engine::paint::Clamp01;
using engine::paint::Fixed;
using engine::paint::Glossy;
using engine::paint::Hex;
using engine::paint::Layer;
using engine::paint::Solid;
using engine::paint::Stretch;
using engine::paint::VGrad;
namespace sdf = engine::sdf;

constexpr float kPi = std::numbers::pi_v<float>;

// ---- board -----------------------------------------------------------------

struct CellColors {
    // Filled by position in Register, so the order rim top, rim bottom, face top, face bottom has
    // to stay in step with the brace lists there.
    const char* rimTop;
    const char* rimBottom;
    const char* faceTop;
    const char* faceBottom;
};

// Three hexagons share the centre (50, 50). The shadow is shifted 3.5 down, the rim has radius 47
// and the face 42, so a band of 5 units of rim colour stays visible around the face.
void PaintCell(Pixmap& p, const CellColors& c) {
    Box b = Fixed(p, 100, 100);
    // Returns a new distance function for each radius. The inner lambda copies r and dy because
    // they are parameters of the outer one and are gone by the time the shape is sampled.
    auto hex = [](float r, float dy = 0.0f) {
        return [=](float x, float y) { return sdf::Hexagon(x - 50, y - 50 - dy, r, 9); };
    };
    Solid(p, b, hex(47, 3.5f), WithAlpha(Color::Black(), 0.35f), 2.5f);
    Layer(p, b, hex(47),
          [&](float, float y) { return VGrad(y, 5, 95, Hex(c.rimTop), Hex(c.rimBottom)); });
    Glossy(p, b, hex(42), 10, 90, Hex(c.faceTop), Hex(c.faceBottom), 0.45f);
}

// Taking the absolute distance to the hexagon's outline and subtracting 3 turns the outline into a
// band 6 units wide, 3 on either side of radius 46. The inside stays unpainted, so a cell drawn
// beneath still shows through.
void PaintCellFrame(Pixmap& p, float) {
    Box b = Fixed(p, 100, 100);
    auto ring = [](float x, float y) {
        return std::fabs(sdf::Hexagon(x - 50, y - 50, 46, 9)) - 3.0f;
    };
    Solid(p, b, ring, WithAlpha(Hex("#fff4a8"), 0.55f), 3.0f);
    Solid(p, b, ring, Hex("#ffe066"));
}

// Connector between neighbouring cells, pointing along a word direction.
void PaintStub(Pixmap& p, float angleDeg, bool white) {
    Box b = Fixed(p, 40, 40);
    float a = angleDeg * kPi / 180.0f;
    float dx = std::cos(a) * 13.0f;
    // Negated because y grows downward while angles count counter-clockwise. At 60 degrees dx is
    // 6.5 and dy about -11.3, so one end lands at about (26.5, 8.7), in the upper right.
    float dy = -std::sin(a) * 13.0f;
    auto cap = [=](float r) {
        return [=](float x, float y) {
            return sdf::Capsule(x, y, 20 - dx, 20 - dy, 20 + dx, 20 + dy, r);
        };
    };
    if (white) {
        Solid(p, b, cap(7), WithAlpha(Color::White(), 0.6f), 2.5f);
        Solid(p, b, cap(5), Color::White());
        return;
    }
    // The radius 4.6 body lies under the radius 3.2 fill, which leaves a brown edge 1.4 units
    // wide.
    Solid(p, b, cap(4.6f), WithAlpha(Hex("#9a6a34"), 0.85f));
    Layer(p, b, cap(3.2f),
          [](float, float y) { return VGrad(y, 12, 28, Hex("#fff1cf"), Hex("#efc27a")); });
}

// Both variants use centre 60 and radius 52 and differ only in thickness and colour, so the fill
// lines up when drawn over the other ring. Changing the radius for one variant alone would break
// that match.
void PaintRing(Pixmap& p, bool fill) {
    Box b = Fixed(p, 120, 120);
    auto ring = [](float thickness) {
        return [=](float x, float y) { return sdf::Ring(x - 60, y - 60, 52, thickness); };
    };
    if (fill) {
        Solid(p, b, ring(9), WithAlpha(Hex("#fff3b0"), 0.6f), 2.0f);
        Layer(p, b, ring(6),
              [](float, float y) { return VGrad(y, 8, 112, Hex("#fffbe0"), Hex("#ffd23f")); });
        return;
    }
    Solid(p, b, ring(11), WithAlpha(Hex("#8a5200"), 0.8f));
    Layer(p, b, ring(8),
          [](float, float y) { return VGrad(y, 8, 112, Hex("#ffe680"), Hex("#d98c1a")); });
}

// ---- items -----------------------------------------------------------------

void PaintCoin(Pixmap& p, float) {
    Box b = Fixed(p, 64, 64);
    auto circle = [](float r, float dy = 0.0f) {
        return [=](float x, float y) { return sdf::Circle(x - 32, y - 32 - dy, r); };
    };
    Solid(p, b, circle(29, 2), WithAlpha(Color::Black(), 0.3f), 1.5f);
    Layer(p, b, circle(29),
          [](float, float y) { return VGrad(y, 3, 61, Hex("#ffd34d"), Hex("#c97a00")); });
    Glossy(p, b, circle(23), 9, 55, Hex("#fff0a0"), Hex("#f0a818"), 0.5f);
    // The rotation of -90 degrees points the first tip up, since y grows downward. With centre y
    // 33 and outer radius 14 that tip is at y 19, which is where the gradient below begins.
    auto star = [](float x, float y) { return sdf::Star(x - 32, y - 33, 5, 6.5f, 14, -kPi / 2); };
    Solid(p, b, star, Hex("#c77c00"));
    // Adding 1.2 to y lifts the star and adding 1.2 to the distance shrinks it, so the darker star
    // beneath shows mostly along the lower edges, like a raised relief.
    Layer(
        p, b, [&](float x, float y) { return star(x, y + 1.2f) + 1.2f; },
        [](float, float y) { return VGrad(y, 19, 46, Hex("#fffbe6"), Hex("#ffd45c")); });
}

void PaintFlower(Pixmap& p, float) {
    Box b = Fixed(p, 80, 80);
    // Five circles of radius 14 sit 17 units from the centre, the first straight up at (40, 23).
    // Taking the smallest distance joins them into one shape, and 1e9 is merely a starting value
    // larger than any real distance here. The parameter grow widens every petal for the outline
    // pass.
    auto petals = [](float grow) {
        return [=](float x, float y) {
            float d = 1e9f;
            for (int i = 0; i < 5; ++i) {
                float a = -kPi / 2 + static_cast<float>(i) * 2.0f * kPi / 5.0f;
                d = std::fmin(d, sdf::Circle(x - 40 - std::cos(a) * 17, y - 40 - std::sin(a) * 17,
                                             14 + grow));
            }
            return d;
        };
    };
    Solid(
        p, b, [&](float x, float y) { return petals(0)(x, y - 2); },
        WithAlpha(Color::Black(), 0.3f), 2.0f);
    Solid(p, b, petals(1.5f), Hex("#b36b00"));
    Glossy(p, b, petals(0), 6, 74, Hex("#fff2a6"), Hex("#f5b21c"), 0.35f);
    // Petals reach no closer than 3 units to the centre, so they leave a small hole in the middle.
    // This disc of radius 10 hides it and therefore has to be painted after them.
    auto heart = [](float x, float y) { return sdf::Circle(x - 40, y - 40, 10); };
    Solid(
        p, b, [&](float x, float y) { return heart(x, y) - 1.5f; }, Hex("#c25e00"));
    Layer(p, b, heart,
          [](float, float y) { return VGrad(y, 30, 50, Hex("#ffb347"), Hex("#e8730c")); });
}

// Shared by both hand sprites so that they keep the same silhouette and differ only in colour. The
// outline is the hand grown by 2.5, painted before the face so that only its outer edge remains.
// The face gradient runs from 6 to 76, which is tied to the proportions of Hand.
template <typename Shape>
void PaintHandShape(Pixmap& p, const Box& b, Shape hand, const Color& light, const Color& dark,
                    const Color& outline) {
    Solid(
        p, b, [&](float x, float y) { return hand(x - 1, y - 3); }, WithAlpha(Color::Black(), 0.3f),
        2.0f);
    Solid(
        p, b, [&](float x, float y) { return hand(x, y) - 2.5f; }, outline);
    Glossy(p, b, hand, 6, 76, light, dark, 0.35f);
}

// The union of four overlapping parts. The raised finger is a capsule of radius 8 whose upper end
// is at (38, 14), so the fingertip is at (38, 6) in the 80 by 80 box; moving it shifts the spot
// that both hand sprites point at.
float Hand(float x, float y) {
    float finger = sdf::Capsule(x, y, 38, 14, 38, 44, 8);
    float palm = sdf::RoundRect(x - 44, y - 58, 17, 15, 9);
    float thumb = sdf::Capsule(x, y, 29, 56, 22, 45, 6);
    float knuckles = sdf::Capsule(x, y, 46, 44, 56, 46, 6.5f);
    return sdf::Union(sdf::Union(finger, palm), sdf::Union(thumb, knuckles));
}

void PaintGoldenFinger(Pixmap& p, float) {
    Box b = Fixed(p, 80, 80);
    PaintHandShape(p, b, Hand, Hex("#fff1a0"), Hex("#eea21b"), Hex("#a05c00"));
}

void PaintPointer(Pixmap& p, float) {
    Box b = Fixed(p, 80, 80);
    PaintHandShape(p, b, Hand, Hex("#ffffff"), Hex("#dfe6ee"), Hex("#56606e"));
}

void PaintHint(Pixmap& p, float) {
    Box b = Fixed(p, 64, 64);
    Solid(
        p, b, [](float x, float y) { return sdf::Circle(x - 32, y - 26, 24); },
        WithAlpha(Hex("#fff7b0"), 0.35f), 6.0f);
    // The glass circle spans y 9 to 41 and the neck below it 34 to 46, so they overlap and merge.
    // The gradient range 9 to 46 used for the gloss comes from these two extents.
    auto bulb = [](float x, float y) {
        return sdf::Union(sdf::Circle(x - 32, y - 25, 16), sdf::RoundRect(x - 32, y - 40, 8, 6, 2));
    };
    Solid(
        p, b, [&](float x, float y) { return bulb(x, y) - 2.0f; }, Hex("#b77900"));
    Glossy(p, b, bulb, 9, 46, Hex("#fffbd0"), Hex("#ffc928"), 0.6f);
    // The metal base starts at y 45, one unit above the end of the neck, and is painted after the
    // bulb so that it covers the joint.
    Layer(
        p, b, [](float x, float y) { return sdf::RoundRect(x - 32, y - 50, 8, 5, 2.5f); },
        [](float, float y) { return VGrad(y, 45, 55, Hex("#cfd6e0"), Hex("#7b8796")); });
    Solid(
        p, b, [](float x, float y) { return sdf::Capsule(x, y, 25, 49, 39, 49, 0.9f); },
        Hex("#5d6775"));
}

void PaintShuffle(Pixmap& p, float) {
    Box b = Fixed(p, 64, 64);
    auto arrows = [](float x, float y) {
        float cx = x - 32, cy = y - 32;
        float ring = sdf::Ring(cx, cy, 17, 6);
        // With y downward, this angle grows clockwise. Adding a quarter of pi and taking the
        // remainder by pi gives zero at -45 and at 135 degrees, so one comparison finds both
        // opposite gaps and needs no special case where atan2 jumps between pi and -pi. The limit
        // of 0.38 radians makes each gap about 44 degrees wide.
        float angle = std::atan2(cy, cx);
        // Two gaps, at the upper right and the lower left.
        float gap = std::fabs(std::remainder(angle + kPi / 4, kPi)) < 0.38f ? 1.0f : -1.0f;
        // Inside a gap the distance is raised to at least 3, which counts as outside. The value
        // must stay above the 1.5 that the outline pass subtracts, or the outline would fill the
        // gaps.
        float arcs = gap > 0 ? std::fmax(ring, 3.0f) : ring;
        // Vertices are stored as x, y pairs, and the 3 passed to Polygon counts vertices, not
        // floats. The second head is the first turned by 180 degrees about (32, 32): (40, 8)
        // becomes (24, 56).
        const float head1[] = {40, 8, 52, 18, 38, 24};
        const float head2[] = {24, 56, 12, 46, 26, 40};
        return sdf::Union(arcs,
                          sdf::Union(sdf::Polygon(x, y, head1, 3), sdf::Polygon(x, y, head2, 3)));
    };
    Solid(
        p, b, [&](float x, float y) { return arrows(x, y - 2); }, WithAlpha(Color::Black(), 0.3f),
        1.5f);
    Solid(
        p, b, [&](float x, float y) { return arrows(x, y) - 1.5f; }, Hex("#1f5fa8"));
    Layer(p, b, arrows,
          [](float, float y) { return VGrad(y, 8, 56, Hex("#ffffff"), Hex("#d6ecff")); });
}

void PaintStar(Pixmap& p, float) {
    Box b = Fixed(p, 64, 64);
    // The centre is at y 34 rather than 32 because a five-pointed star reaches further up than
    // down: 28 units above its centre, but only about 22.7 below. Subtracting 1 rounds the tips
    // slightly, and the gloss starts at 5 because 34 - 28 - 1 is 5.
    auto star = [](float x, float y) {
        return sdf::Star(x - 32, y - 34, 5, 12, 28, -kPi / 2) - 1.0f;
    };
    Solid(
        p, b, [&](float x, float y) { return star(x, y - 2); }, WithAlpha(Color::Black(), 0.3f),
        1.5f);
    Solid(
        p, b, [&](float x, float y) { return star(x, y) - 1.8f; }, Hex("#b36b00"));
    Glossy(p, b, star, 5, 62, Hex("#fff3a0"), Hex("#f7a91a"), 0.45f);
}

void PaintCollector(Pixmap& p, float) {
    Box b = Fixed(p, 120, 100);
    // A trapezoid, 84 units wide at the top and 60 at the bottom. The 4 units subtracted below
    // round its corners and extend it to y 26 and 98, the range used for the gloss.
    const float body[] = {18, 30, 102, 30, 90, 94, 30, 94};
    auto bucket = [&](float x, float y) { return sdf::Polygon(x, y, body, 4) - 4.0f; };
    Solid(
        p, b, [&](float x, float y) { return bucket(x, y - 3); }, WithAlpha(Color::Black(), 0.3f),
        2.0f);
    Solid(
        p, b, [&](float x, float y) { return bucket(x, y) - 2.5f; }, Hex("#6b3b12"));
    Glossy(p, b, bucket, 26, 98, Hex("#e7a35a"), Hex("#a4601f"), 0.3f);
    // Each hoop narrows with its height to follow the tapering sides. At y 44 the half-width is 44
    // - 14 * 0.16, about 41.8, and at y 78 it is about 36.3, just inside the bucket in both cases.
    // Changing the taper of the body means changing this factor as well.
    for (float y0 : {44.0f, 78.0f}) {
        Layer(
            p, b,
            [=](float x, float y) {
                return sdf::RoundRect(x - 60, y - y0, 44 - (y0 - 30) * 0.16f, 4, 2);
            },
            [](float, float) { return Hex("#ffd34d"); });
    }
    // The lip is painted last, so it covers the bucket's upper edge. Its half-width of 46 equals
    // the body's 42 plus the 4 units of rounding.
    Solid(
        p, b, [](float x, float y) { return sdf::RoundRect(x - 60, y - 29, 46, 6, 6); },
        Hex("#8b4b17"));
}

// ---- chrome ----------------------------------------------------------------

void PaintButton(Pixmap& p, float unit, const char* light, const char* dark, const char* edge) {
    Box b = Stretch(p, unit);
    // The radius is capped at the half-height of the outer shape, so a low button becomes a pill
    // instead of getting corners too large for it. A height of 96 gives min(44, 34) = 34, and a
    // height of 60 gives 26.
    float r = std::min(b.h * 0.5f - 4.0f, 34.0f);
    // Builds the outer body and the raised face from one formula. The top stays near y 3 plus the
    // inset, while bottomLift shortens the shape from below. At height 96 the body spans y 3 to 91
    // and the face 4.5 to 83.5, so 1.5 units of edge colour show above and 7.5 below, which reads
    // as thickness. The returned lambda copies inset and bottomLift but refers to b, so it must
    // not outlive this call.
    auto shape = [&](float inset, float bottomLift) {
        return [=, &b](float x, float y) {
            float hh = (b.h - 8.0f - bottomLift) * 0.5f - inset;
            return sdf::RoundRect(x - b.w * 0.5f, y - 3.0f - hh - inset, b.w * 0.5f - 4.0f - inset,
                                  hh, r - inset);
        };
    };
    Solid(
        p, b, [&](float x, float y) { return shape(0, 0)(x, y - 4); },
        WithAlpha(Color::Black(), 0.3f), 3.0f);
    Solid(p, b, shape(0, 0), Hex(edge));
    Glossy(p, b, shape(1.5f, 6.0f), 4.5f, b.h - 10.0f, Hex(light), Hex(dark), 0.45f);
}

void PaintPanel(Pixmap& p, float unit) {
    Box b = Stretch(p, unit);
    // Reducing the corner radius by the same inset as the sides keeps the nested corners
    // concentric. The margin of 10 leaves space for the shadow, which is shifted down by 5.
    auto shape = [&](float inset) {
        return [=, &b](float x, float y) {
            return sdf::RoundRect(x - b.w * 0.5f, y - b.h * 0.5f, b.w * 0.5f - 10 - inset,
                                  b.h * 0.5f - 10 - inset, 36 - inset);
        };
    };
    Solid(
        p, b, [&](float x, float y) { return shape(0)(x, y - 5); },
        WithAlpha(Color::Black(), 0.35f), 6.0f);
    Layer(p, b, shape(0),
          [&](float, float y) { return VGrad(y, 0, b.h, Hex("#f6cf86"), Hex("#c98a3e")); });
    // An inset of 7 leaves a wooden frame 7 units wide from the layer beneath.
    Layer(p, b, shape(7),
          [&](float, float y) { return VGrad(y, 0, b.h, Hex("#fffaf0"), Hex("#f6e3bd")); });
    Layer(
        p, b, [&](float x, float y) { return std::fabs(shape(13)(x, y)) - 1.0f; },
        [](float, float) { return WithAlpha(Hex("#e8c98e"), 0.7f); });
}

void PaintRibbon(Pixmap& p, float unit) {
    Box b = Stretch(p, unit);
    // The margins of 6 at the sides and 8 above and below stay constant at any size, and the
    // outline's 2 extra units and the shadow have to fit into them. The gloss range from 8 to b.h
    // - 8 matches the body's top and bottom.
    auto shape = [&](float x, float y) {
        return sdf::RoundRect(x - b.w * 0.5f, y - b.h * 0.5f, b.w * 0.5f - 6, b.h * 0.5f - 8, 24);
    };
    Solid(
        p, b, [&](float x, float y) { return shape(x, y - 4); }, WithAlpha(Color::Black(), 0.3f),
        3.0f);
    Solid(
        p, b, [&](float x, float y) { return shape(x, y) - 2.0f; }, Hex("#a8441b"));
    Glossy(p, b, shape, 8, b.h - 8, Hex("#ff9f5a"), Hex("#e2512a"), 0.4f);
}

void PaintBubble(Pixmap& p, float unit) {
    Box b = Stretch(p, unit);
    // At the registered height of 72 the half-height is 36 - 6 = 30, equal to the corner radius,
    // so the ends are full half circles. A taller bubble gets straight sides between its corners.
    auto shape = [&](float x, float y) {
        return sdf::RoundRect(x - b.w * 0.5f, y - b.h * 0.5f, b.w * 0.5f - 5, b.h * 0.5f - 6, 30);
    };
    Solid(
        p, b, [&](float x, float y) { return shape(x, y - 3); }, WithAlpha(Color::Black(), 0.25f),
        3.0f);
    Layer(p, b, shape,
          [&](float, float y) { return VGrad(y, 0, b.h, Hex("#ffffff"), Hex("#eef2ff")); });
}

void PaintTrack(Pixmap& p, float unit, bool fill) {
    Box b = Stretch(p, unit);
    // The corner radius equals the half-height, which makes a pill at any height; at 36 it is 17.
    // This relies on the box being at least as wide as it is high. Track and fill share the shape,
    // so the fill covers the track exactly when both have the same size.
    auto shape = [&](float x, float y) {
        return sdf::RoundRect(x - b.w * 0.5f, y - b.h * 0.5f, b.w * 0.5f - 1, b.h * 0.5f - 1,
                              b.h * 0.5f - 1);
    };
    if (fill) {
        Glossy(p, b, shape, 0, b.h, Hex("#ffe77a"), Hex("#f29b12"), 0.5f);
        return;
    }
    Layer(p, b, shape, [&](float, float y) {
        return VGrad(y, 0, b.h, WithAlpha(Hex("#2a1c4a"), 0.75f), WithAlpha(Hex("#4a3577"), 0.75f));
    });
}

// Common base for the round buttons: a disc of radius 27 with a white border of 2.5 units and a
// white glyph on top. The flag close picks two crossing strokes; otherwise two strokes meet at
// (26, 32) and form a chevron pointing left.
void PaintRoundIcon(Pixmap& p, const char* light, const char* dark, bool close) {
    Box b = Fixed(p, 64, 64);
    auto disc = [](float x, float y) { return sdf::Circle(x - 32, y - 32, 27); };
    Solid(
        p, b, [&](float x, float y) { return disc(x, y - 3); }, WithAlpha(Color::Black(), 0.3f),
        2.0f);
    Solid(
        p, b, [&](float x, float y) { return disc(x, y) - 2.5f; }, Color::White());
    Glossy(p, b, disc, 5, 59, Hex(light), Hex(dark), 0.4f);
    auto glyph = [close](float x, float y) {
        if (close) {
            return sdf::Union(sdf::Capsule(x, y, 22, 22, 42, 42, 4.5f),
                              sdf::Capsule(x, y, 42, 22, 22, 42, 4.5f));
        }
        return sdf::Union(sdf::Capsule(x, y, 36, 20, 26, 32, 4.5f),
                          sdf::Capsule(x, y, 26, 32, 36, 44, 4.5f));
    };
    Solid(
        p, b, [&](float x, float y) { return glyph(x, y - 1.5f); },
        WithAlpha(Color::Black(), 0.25f), 1.0f);
    Solid(p, b, glyph, Color::White());
}

void PaintArrowRight(Pixmap& p, float unit) {
    // Mirror of the left arrow, painted directly so no flip is needed at draw time.
    Pixmap left(p.Width(), p.Height());
    // The scratch pixmap has the same pixel size as the target, so every pixel has exactly one
    // mirrored partner and no resampling is needed.
    PaintRoundIcon(left, "#7fd3ff", "#2b86e0", false);
    for (int y = 0; y < p.Height(); ++y) {
        for (int x = 0; x < p.Width(); ++x) {
            // Reads the columns from the far side: at a width of 64, x 0 takes column 63 and x 63
            // takes column 0.
            std::uint32_t c = left.At(p.Width() - 1 - x, y);
            // Splits the packed pixel into floats from 0 to 1. The highest byte is moved to the
            // last field, as alpha, and the other three keep their order.
            Color col{static_cast<float>((c >> 16) & 0xFF) / 255.0f,
                      static_cast<float>((c >> 8) & 0xFF) / 255.0f,
                      static_cast<float>(c & 0xFF) / 255.0f, static_cast<float>(c >> 24) / 255.0f};
            p.Blend(x, y, col, 1.0f);
        }
    }
    (void)unit;
}

void PaintGear(Pixmap& p, float) {
    Box b = Fixed(p, 64, 64);
    // The eight-pointed star reaches 25 units, and taking the maximum with a circle of radius 24
    // intersects the two and blunts the tips into teeth. A disc of radius 20 fills the valleys,
    // and the hole of radius 8 is cut last so that the disc cannot close it again. The outline
    // pass grows inward too, narrowing the hole to 6.5.
    auto gear = [](float x, float y) {
        float teeth = sdf::Star(x - 32, y - 32, 8, 19, 25, 0);
        float body = sdf::Circle(x - 32, y - 32, 20);
        return sdf::Subtract(sdf::Union(std::fmax(teeth, sdf::Circle(x - 32, y - 32, 24)), body),
                             sdf::Circle(x - 32, y - 32, 8));
    };
    Solid(
        p, b, [&](float x, float y) { return gear(x, y - 2); }, WithAlpha(Color::Black(), 0.3f),
        1.5f);
    Solid(
        p, b, [&](float x, float y) { return gear(x, y) - 1.5f; }, Hex("#35507a"));
    Layer(p, b, gear,
          [](float, float y) { return VGrad(y, 6, 58, Hex("#ffffff"), Hex("#c9d8ea")); });
}

void PaintBadge(Pixmap& p, float) {
    Box b = Fixed(p, 36, 36);
    // Radius 15 plus the white border of 2 gives 17, which leaves one unit of the 18 available on
    // each side.
    auto disc = [](float x, float y) { return sdf::Circle(x - 18, y - 18, 15); };
    Solid(
        p, b, [&](float x, float y) { return disc(x, y) - 2.0f; }, Color::White());
    Glossy(p, b, disc, 3, 33, Hex("#ff7a6b"), Hex("#d8262a"), 0.4f);
}

void PaintLeaf(Pixmap& p, float) {
    Box b = Fixed(p, 160, 80);
    // The leaf is the overlap of two circles of radius 82 centred 60 units below and above the
    // middle line. The circle called upper has its centre below and forms the top edge. The result
    // spans y 18 to 62 and x from about 24 to 136.
    auto leaf = [](float x, float y) {
        float upper = sdf::Circle(x - 80, y - 100, 82);
        float lower = sdf::Circle(x - 80, y + 20, 82);
        return std::fmax(upper, lower);
    };
    Solid(
        p, b, [&](float x, float y) { return leaf(x, y - 3); }, WithAlpha(Color::Black(), 0.25f),
        3.0f);
    // VGrad receives x here, so the colours run from left to right along the leaf.
    Layer(p, b, leaf,
          [](float x, float) { return VGrad(x, 0, 160, Hex("#8be36b"), Hex("#2f9e4a")); });
    // The vein runs from x 12 to 148 and so sticks out about 12 units beyond each tip.
    Solid(
        p, b, [](float x, float y) { return sdf::Capsule(x, y, 12, 40, 148, 40, 1.2f); },
        WithAlpha(Hex("#1f7a37"), 0.8f));
}

// ---- backgrounds and effects -----------------------------------------------

void PaintBackground(Pixmap& p, float) {
    Box b = Fixed(p, 720, 1280);
    // A constant distance far below zero puts every point deep inside the shape, so the whole
    // canvas is covered without any edge. Register marks this sprite as opaque, which depends on
    // that coverage and on these colours having no transparency.
    Layer(
        p, b, [](float, float) { return -1e6f; },
        [](float, float y) {
            // Two gradients meet at y 640 on the same middle colour, so no seam appears there.
            Color top = Hex("#2c4f9e"), mid = Hex("#3d3a94"), bottom = Hex("#6a2f8a");
            return y < 640 ? VGrad(y, 0, 640, top, mid) : VGrad(y, 640, 1280, mid, bottom);
        });
    struct Glow {
        float x, y, r, a;
    };
    constexpr std::array<Glow, 9> kGlows{{{120, 180, 140, 0.10f},
                                          {610, 90, 90, 0.12f},
                                          {560, 420, 180, 0.07f},
                                          {90, 640, 110, 0.08f},
                                          {660, 820, 120, 0.08f},
                                          {200, 1050, 170, 0.07f},
                                          {520, 1180, 90, 0.10f},
                                          {360, 300, 60, 0.09f},
                                          {300, 760, 70, 0.07f}}};
    // The radius is split between the circle, 0.6 of it, and Solid's last argument, 0.4. For a
    // radius of 140 these are 84 and 56.
    for (const Glow& g : kGlows) {
        Solid(
            p, b, [&](float x, float y) { return sdf::Circle(x - g.x, y - g.y, g.r * 0.6f); },
            WithAlpha(Hex("#bcd7ff"), g.a), g.r * 0.4f);
    }
}

void PaintVignette(Pixmap& p, float) {
    Box b = Fixed(p, 720, 1280);
    Layer(
        p, b, [](float, float) { return -1e6f; },
        [](float x, float y) {
            // Scaling by 420 and 760 makes the darkening elliptical, to suit the tall screen. Up
            // to a distance of 0.55 nothing is drawn, and without the clamp alpha would turn
            // negative there. In a corner the distance is about 1.2, which clamps to 1 and gives
            // the full 0.55.
            float dx = (x - 360) / 420.0f, dy = (y - 640) / 760.0f;
            float d = std::sqrt(dx * dx + dy * dy);
            return WithAlpha(Color::Black(), 0.55f * Clamp01((d - 0.55f) / 0.6f));
        });
}

void PaintWheel(Pixmap& p, float) {
    Box b = Fixed(p, 400, 400);
    auto disc = [](float x, float y) { return sdf::Circle(x - 200, y - 200, 186); };
    Solid(
        p, b, [&](float x, float y) { return disc(x, y - 6); }, WithAlpha(Color::Black(), 0.25f),
        8.0f);
    Layer(p, b, disc, [](float, float y) {
        return VGrad(y, 14, 386, WithAlpha(Hex("#ffffff"), 0.92f), WithAlpha(Hex("#e9eefc"), 0.9f));
    });
    // Adding 6 to the distance moves the outline inward to radius 180, and the absolute value
    // turns it into a line from 178 to 182.
    Solid(
        p, b, [&](float x, float y) { return std::fabs(disc(x, y) + 6) - 2.0f; },
        WithAlpha(Hex("#c7d3f0"), 0.9f));
}

// The prize wheel: eight sectors of 45 degrees, the first starting at the top
// and running clockwise, under a gold rim with a stud on every divider.
void PaintPrizeWheel(Pixmap& p, float) {
    Box b = Fixed(p, 400, 400);
    auto disc = [](float x, float y) { return sdf::Circle(x - 200, y - 200, 194); };
    Solid(
        p, b, [&](float x, float y) { return disc(x, y - 6); }, WithAlpha(Color::Black(), 0.3f),
        8.0f);
    Layer(p, b, disc,
          [](float, float y) { return VGrad(y, 6, 394, Hex("#ffe27a"), Hex("#c98a12")); });
    static const std::array<const char*, 4> kFaces{"#ff9a76", "#ffe3a3", "#8fd3ff", "#b8ef8c"};
    // The sector disc stops at radius 176 while the gold disc beneath reaches 194, so an 18 unit
    // rim remains.
    Layer(
        p, b, [](float x, float y) { return sdf::Circle(x - 200, y - 200, 176); },
        [](float x, float y) {
            // Passing x first and the flipped y second puts zero at the top and makes angles grow
            // clockwise. The point (300, 200), on the right, gives 90 degrees and thus sector 2.
            float degrees = std::atan2(x - 200, 200 - y) * 180.0f / kPi;
            // atan2 yields negative angles for the left half, so a full turn is added before
            // wrapping. The point (100, 200) gives -90, which becomes 270 and sector 6.
            degrees = std::fmod(degrees + 360.0f, 360.0f);
            const auto sector = static_cast<std::size_t>(degrees / 45.0f) % 8;
            const float r = std::sqrt((x - 200) * (x - 200) + (y - 200) * (y - 200));
            // Four colours serve eight sectors, so opposite sectors match: sector 6 takes colour
            // 2, as sector 2 does.
            const Color face = Hex(kFaces[sector % kFaces.size()]);
            // The white tint is 0.35 at the centre and fades to zero at radius 176.
            return Color::Lerp(face, Color::White(), 0.35f * (1.0f - r / 176.0f));
        });
    for (int i = 0; i < 8; ++i) {
        // Uses the same convention as the sector angles, with sine for x and negated cosine for y,
        // so the dividers fall exactly on the sector borders. For i = 1 the line ends at about
        // (324.5, 75.5).
        const float a = static_cast<float>(i) * kPi / 4.0f;
        const float ex = 200 + std::sin(a) * 176, ey = 200 - std::cos(a) * 176;
        Solid(
            p, b, [=](float x, float y) { return sdf::Capsule(x, y, 200, 200, ex, ey, 2.5f); },
            WithAlpha(Hex("#ffffff"), 0.9f));
        // Radius 185 is halfway between 176 and 194, which centres each stud on the rim.
        const float sx = 200 + std::sin(a) * 185, sy = 200 - std::cos(a) * 185;
        Glossy(
            p, b, [=](float x, float y) { return sdf::Circle(x - sx, y - sy, 6); }, sy - 6, sy + 6,
            Hex("#fffbe0"), Hex("#e0a020"), 0.5f);
    }
    // The hub comes last because it hides the point where all eight dividers meet.
    Glossy(
        p, b, [](float x, float y) { return sdf::Circle(x - 200, y - 200, 34); }, 166, 234,
        Hex("#fff3b0"), Hex("#d99a1c"), 0.55f);
}

// The wheel's fixed marker at the top, pointing down into the won sector.
void PaintWheelMarker(Pixmap& p, float) {
    Box b = Fixed(p, 64, 80);
    // Static, so the lambdas below can use it without capturing anything. The last vertex, (32,
    // 74), is the downward tip.
    static const float kTip[] = {8, 10, 56, 10, 32, 74};
    Solid(
        p, b, [](float x, float y) { return sdf::Polygon(x, y - 4, kTip, 3) - 2.0f; },
        WithAlpha(Color::Black(), 0.3f), 4.0f);
    Solid(
        p, b, [](float x, float y) { return sdf::Polygon(x, y, kTip, 3) - 3.0f; }, Hex("#b4520e"));
    Glossy(
        p, b, [](float x, float y) { return sdf::Polygon(x, y, kTip, 3); }, 10, 74, Hex("#ffd36a"),
        Hex("#f27a1a"), 0.5f);
}

// For painters with a Fixed box, w and h have to agree with the box the painter sets up, as with
// the coin's 64 by 64. The fields are filled by position, so a change to the order in SpriteDef
// must be followed here, in Stretchable and in the direct use in Register.
SpriteDef Sprite(const char* name, float w, float h, std::function<void(Pixmap&, float)> paint,
                 bool opaque = false) {
    return SpriteDef{name, w, h, opaque, std::move(paint), false};
}

// Sets the last flag and leaves opaque false, since these shapes keep transparent margins around
// them. The painters used with it pass their second argument on to Stretch instead of ignoring it.
SpriteDef Stretchable(const char* name, float w, float h,
                      std::function<void(Pixmap&, float)> paint) {
    return SpriteDef{name, w, h, false, std::move(paint), true};
}

}  // namespace

// The names given here are the keys of the catalog entries, so renaming one also affects whoever
// asks for it. The lambdas hold nothing but copied values and refer to no local variables, so they
// stay valid after this function returns.
void GameArt::Register(engine::SpriteCatalog& catalog) {
    catalog.Add(Sprite("bg_main", 720, 1280, PaintBackground, true));
    catalog.Add(Sprite("vignette", 720, 1280, PaintVignette));
    catalog.Add(Sprite("cell_normal", 100, 100, [](Pixmap& p, float) {
        PaintCell(p, {"#e9c48a", "#b98245", "#fffdf6", "#f6e2bb"});
    }));
    catalog.Add(Sprite("cell_silver", 100, 100, [](Pixmap& p, float) {
        PaintCell(p, {"#d7e1ee", "#7f8fa6", "#ffffff", "#c5d1e0"});
    }));
    catalog.Add(Sprite("cell_gold", 100, 100, [](Pixmap& p, float) {
        PaintCell(p, {"#ffd35c", "#c07212", "#fff6c4", "#ffc53d"});
    }));
    catalog.Add(Sprite("cell_frame", 100, 100, PaintCellFrame));
    const std::array<std::pair<const char*, float>, 3> stubs{
        {{"stub_0", 0.0f}, {"stub_4", 60.0f}, {"stub_5", -60.0f}}};
    for (const auto& [name, angle] : stubs) {
        // A plain copy that both lambdas capture by value, so neither depends on the array or the
        // loop variable.
        float a = angle;
        catalog.Add(Sprite(name, 40, 40, [a](Pixmap& p, float) { PaintStub(p, a, false); }));
        std::string white = std::string(name) + "_white";
        // Built directly because Sprite accepts just a const char* name, while this one is
        // assembled at run time as a std::string.
        catalog.Add(SpriteDef{white, 40, 40, false,
                              [a](Pixmap& p, float) { PaintStub(p, a, true); }, false});
    }
    catalog.Add(Sprite("ring_gold", 120, 120, [](Pixmap& p, float) { PaintRing(p, false); }));
    catalog.Add(Sprite("ring_gold_fill", 120, 120, [](Pixmap& p, float) { PaintRing(p, true); }));
    catalog.Add(Sprite("coin", 64, 64, PaintCoin));
    catalog.Add(Sprite("gold_flower", 80, 80, PaintFlower));
    catalog.Add(Sprite("golden_finger", 80, 80, PaintGoldenFinger));
    catalog.Add(Sprite("pointer", 80, 80, PaintPointer));
    catalog.Add(Sprite("icon_hint", 64, 64, PaintHint));
    catalog.Add(Sprite("icon_shuffle", 64, 64, PaintShuffle));
    catalog.Add(Sprite("icon_settings", 64, 64, PaintGear));
    catalog.Add(Sprite("icon_close", 64, 64,
                       [](Pixmap& p, float) { PaintRoundIcon(p, "#ff8a7a", "#d93a3a", true); }));
    catalog.Add(Sprite("arrow_left", 64, 64,
                       [](Pixmap& p, float) { PaintRoundIcon(p, "#7fd3ff", "#2b86e0", false); }));
    catalog.Add(Sprite("arrow_right", 64, 64, PaintArrowRight));
    catalog.Add(Sprite("star", 64, 64, PaintStar));
    catalog.Add(Sprite("badge", 36, 36, PaintBadge));
    catalog.Add(Sprite("leaf", 160, 80, PaintLeaf));
    catalog.Add(Sprite("collector", 120, 100, PaintCollector));
    // The colours are given as light, dark and edge. The edge colour is what shows below the
    // raised face, so it is the darkest of the three in each button.
    catalog.Add(Stretchable("button_green", 240, 96, [](Pixmap& p, float u) {
        PaintButton(p, u, "#9be86a", "#3fae3a", "#2a7a2a");
    }));
    catalog.Add(Stretchable("button_orange", 240, 96, [](Pixmap& p, float u) {
        PaintButton(p, u, "#ffc25a", "#f27a1a", "#b4520e");
    }));
    catalog.Add(Stretchable("button_blue", 240, 96, [](Pixmap& p, float u) {
        PaintButton(p, u, "#7fd3ff", "#2b7fe0", "#1d56a0");
    }));
    catalog.Add(Stretchable("button_grey", 240, 96, [](Pixmap& p, float u) {
        PaintButton(p, u, "#d5dae2", "#98a2b0", "#6c7582");
    }));
    catalog.Add(Stretchable("panel", 600, 700, PaintPanel));
    catalog.Add(Stretchable("ribbon", 480, 96, PaintRibbon));
    catalog.Add(Stretchable("bubble", 200, 72, PaintBubble));
    catalog.Add(
        Stretchable("bar_track", 400, 36, [](Pixmap& p, float u) { PaintTrack(p, u, false); }));
    catalog.Add(
        Stretchable("bar_fill", 400, 36, [](Pixmap& p, float u) { PaintTrack(p, u, true); }));
    catalog.Add(Sprite("wheel_bg", 400, 400, PaintWheel));
    catalog.Add(Sprite("prize_wheel", 400, 400, PaintPrizeWheel));
    catalog.Add(Sprite("wheel_marker", 64, 80, PaintWheelMarker));
}
