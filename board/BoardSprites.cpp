/*
 * Paints the board's pictures in code and files them in the sprite catalog. Register pairs each
 * name and natural size with a callback, which passes the pixmap, a unit factor and colours to one
 * of the painters. A painter stacks Fill calls, each joining a signed-distance shape, negative
 * inside, with a colour per pixel and often an edge softness. Later fills cover earlier ones, so
 * their order is the layering. Lengths multiplied by the unit keep their proportions when the
 * pixmap's resolution changes.
 */
#include "board/BoardSprites.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/ui/ColorUtil.h"
#include "engine/ui/Pixmap.h"
#include "engine/ui/SpriteCatalog.h"

namespace {

using engine::Color;
using engine::Pixmap;
namespace sdf = engine::sdf;

constexpr float kPi = std::numbers::pi_v<float>;

// Text that does not parse yields white, so a mistyped colour shows up as a pale patch instead of
// stopping the program.
Color Hex(const char* text) {
    return engine::ParseHexColor(text).value_or(Color::White());
}

// Colours of one face: the two ends of the vertical gradient, the border left visible around it,
// and the gloss, whose alpha is the strength at the very top.
struct FaceLook {
    Color top, bottom, rim, shine;
};

float Cx(const Pixmap& px) {
    return static_cast<float>(px.Width()) * 0.5f;
}
float Cy(const Pixmap& px) {
    return static_cast<float>(px.Height()) * 0.5f;
}

// Hexagon body with a soft shadow below, a rim, a vertical gradient and a
// glossy band across its upper half.
void PaintFace(Pixmap& px, float unit, const FaceLook& look) {
    const float cx = Cx(px);
    const float cy = Cy(px);
    // A pointy-top hexagon is 0.866 of its radius wide on each side of the centre, so dividing by
    // that gives the largest radius the width allows. At unit 1 a 75 by 86.6 face gets 43.3 both
    // ways, less 2 units of margin for the shadow: 41.3.
    const float r = std::min(cx / 0.8660254f, cy) - 2.0f * unit;
    const float round = 7.0f * unit;
    // The shadow goes first, 1.5 units lower and with a softer edge, so that only its lower fringe
    // shows once the rim is painted over it.
    px.Fill([&](float x, float y) { return sdf::Hexagon(x - cx, y - cy - 1.5f * unit, r, round); },
            [&](float, float) {
                return Color{0.12f, 0.10f, 0.20f, 0.35f};
            },
            2.0f * unit);
    px.Fill([&](float x, float y) { return sdf::Hexagon(x - cx, y - cy, r, round); },
            [&](float, float) { return look.rim; });
    // The body is 2.2 units smaller than the rim-coloured hexagon beneath it, and that difference
    // is the visible border.
    const float inner = r - 2.2f * unit;
    px.Fill([&](float x, float y) { return sdf::Hexagon(x - cx, y - cy, inner, round); },
            [&](float, float y) {
                const float t = std::clamp((y - (cy - inner)) / (2.0f * inner), 0.0f, 1.0f);
                return Color::Lerp(look.top, look.bottom, t);
            });
    px.Fill(
        [&](float x, float y) {
            const float hex = sdf::Hexagon(x - cx, y - cy, inner - 3.0f * unit, round);
            // Negative above a line slightly over the centre. Taking the larger of the two
            // distances keeps only points inside both shapes, which cuts the gloss off along that
            // line.
            const float band = (y - (cy - inner * 0.15f));
            return std::fmax(hex, band);
        },
        [&](float, float y) {
            // Fades downwards from full strength at the top. At the cut t is 0.85, so 15% of the
            // shine's alpha is left and the band ends in a faint step.
            const float t = std::clamp((y - (cy - inner)) / inner, 0.0f, 1.0f);
            return engine::WithAlpha(look.shine, look.shine.a * (1.0f - t));
        },
        0.8f * unit);
}

void PaintStub(Pixmap& px, float unit, const Color& body, const Color& edge) {
    const float cx = Cx(px);
    const float cy = Cy(px);
    const float halfLen = cx - 1.0f * unit;
    // The half-thickness doubles as the corner radius, which turns the rectangle into a bar with
    // fully round ends. A 14 by 10 stub at unit 1 has half-sizes 6 and 4.
    const float rad = cy - 1.0f * unit;
    px.Fill([&](float x, float y) { return sdf::RoundRect(x - cx, y - cy, halfLen, rad, rad); },
            [&](float, float) { return edge; });
    px.Fill(
        [&](float x, float y) {
            return sdf::RoundRect(x - cx, y - cy, halfLen - 1.5f * unit, rad - 1.5f * unit,
                                  rad - 1.5f * unit);
        },
        [&](float, float) { return body; });
}

void PaintRing(Pixmap& px, float unit, const Color& color, float thickness) {
    const float cx = Cx(px);
    const float cy = Cy(px);
    // The radius runs along the middle of the stroke, so half the thickness and a unit of margin
    // are taken off to keep the outer edge inside the pixmap. For a 70-unit ring 7 thick that is
    // 35 - 3.5 - 1 = 30.5.
    const float r = std::min(cx, cy) - thickness * 0.5f * unit - 1.0f * unit;
    px.Fill([&](float x, float y) { return sdf::Ring(x - cx, y - cy, r, thickness * unit); },
            [&](float, float) { return color; });
}

void PaintShine(Pixmap& px, float unit) {
    const float cx = Cx(px);
    const float cy = Cy(px);
    const float r = std::min(cx, cy) - 4.0f * unit;
    px.Fill(
        [&](float x, float y) {
            const float ring = sdf::Ring(x - cx, y - cy, r, 6.0f * unit);
            // The angle is measured from -2.2 radians, up and to the left since y grows downwards.
            // The remainder wraps the difference into -pi to pi, so angles on both sides of the
            // atan2 seam measure correctly.
            const float a = std::atan2(y - cy, x - cx);
            // A comet of light on the ring's upper left.
            const float arc = std::fabs(std::remainder(a + 2.2f, 2.0f * kPi)) - 0.7f;
            // The arc term is in radians; multiplying by the radius makes it a length that can be
            // compared with the ring's distance.
            return std::fmax(ring, arc * r);
        },
        [&](float x, float y) {
            const float a = std::atan2(y - cy, x - cx);
            // Brightest in the middle of the arc and transparent at 0.7 radians either way, where
            // the shape ends too.
            const float t =
                std::clamp(std::fabs(std::remainder(a + 2.2f, 2.0f * kPi)) / 0.7f, 0.0f, 1.0f);
            return Color{1.0f, 1.0f, 0.92f, 1.0f - t};
        },
        1.5f * unit);
}

void PaintGlow(Pixmap& px, float unit, const Color& core, const Color& halo) {
    const float cx = Cx(px);
    const float cy = Cy(px);
    const float r = std::min(cx, cy);
    // The halo's softness is nearly as large as its radius, so it melts outwards; the core is then
    // laid over it with a crisp edge.
    px.Fill([&](float x, float y) { return sdf::Circle(x - cx, y - cy, r * 0.5f); },
            [&](float, float) { return halo; }, r * 0.45f);
    px.Fill([&](float x, float y) { return sdf::Circle(x - cx, y - cy, r * 0.22f); },
            [&](float, float) { return core; }, 1.0f * unit);
}

void PaintStar(Pixmap& px, float unit, const Color& color) {
    const float cx = Cx(px);
    const float cy = Cy(px);
    const float r = std::min(cx, cy) - 1.0f * unit;
    // Four points with an inner radius of only 0.22 make a thin twinkle; the -pi / 2 rotation aims
    // one of them upwards.
    px.Fill([&](float x, float y) { return sdf::Star(x - cx, y - cy, 4, r * 0.22f, r, -kPi / 2); },
            [&](float, float) { return color; }, 0.5f * unit);
}

// The corners are fractions of the pixmap, so the shape scales by itself and the unit goes unused.
// Uneven fractions make the triangle look like a broken piece.
void PaintShard(Pixmap& px, float, const Color& color) {
    const float w = static_cast<float>(px.Width());
    const float h = static_cast<float>(px.Height());
    const float tri[] = {w * 0.5f, 0.0f, w, h * 0.8f, w * 0.1f, h};
    px.Fill([&](float x, float y) { return sdf::Polygon(x, y, tri, 3); },
            [&](float, float) { return color; });
}

void PaintPulse(Pixmap& px, float unit) {
    const float cx = Cx(px);
    const float cy = Cy(px);
    // Stopping 6 units short of the border leaves room for the 4-unit soft edge.
    const float r = std::min(cx, cy) - 6.0f * unit;
    px.Fill([&](float x, float y) { return sdf::Hexagon(x - cx, y - cy, r, 6.0f * unit); },
            [&](float, float) {
                return Color{1.0f, 0.95f, 0.7f, 0.55f};
            },
            4.0f * unit);
    px.Fill([&](float x,
                float y) { return sdf::Hexagon(x - cx, y - cy, r - 5.0f * unit, 6.0f * unit); },
            [&](float, float) {
                return Color{1.0f, 1.0f, 1.0f, 0.0f};
            });
}

void PaintBurst(Pixmap& px, float unit) {
    const float cx = Cx(px);
    const float cy = Cy(px);
    const float r = std::min(cx, cy) - 1.0f * unit;
    px.Fill([&](float x, float y) { return sdf::Star(x - cx, y - cy, 12, r * 0.35f, r, 0.0f); },
            [&](float x, float y) {
                // Distance as a share of the radius: the centre is opaque up to a tenth of the way
                // out, and the spike tips keep an alpha of 0.1.
                const float d = std::hypot(x - cx, y - cy) / r;
                return Color{1.0f, 0.93f, 0.55f, std::clamp(1.1f - d, 0.0f, 1.0f)};
            },
            1.0f * unit);
}

void PaintFlower(Pixmap& px, float unit) {
    const float cx = Cx(px);
    const float cy = Cy(px);
    const float r = std::min(cx, cy) - 2.0f * unit;
    // Layers run from the outline to the detail: a dark star, a lighter one 2.5 units shorter at
    // the tips, the disc, and a small highlight shifted up and left.
    px.Fill([&](float x, float y) { return sdf::Star(x - cx, y - cy, 6, r * 0.55f, r, -kPi / 2); },
            [&](float, float) { return Hex("#c77c0e"); }, 0.6f * unit);
    px.Fill(
        [&](float x, float y) {
            return sdf::Star(x - cx, y - cy, 6, r * 0.5f, r - 2.5f * unit, -kPi / 2);
        },
        [&](float x, float y) {
            const float d = std::hypot(x - cx, y - cy) / r;
            return Color::Lerp(Hex("#fff3a6"), Hex("#f6b21b"), std::clamp(d, 0.0f, 1.0f));
        });
    px.Fill([&](float x, float y) { return sdf::Circle(x - cx, y - cy, r * 0.3f); },
            [&](float, float) { return Hex("#e7731b"); });
    px.Fill([&](float x,
                float y) { return sdf::Circle(x - cx + r * 0.08f, y - cy + r * 0.08f, r * 0.1f); },
            [&](float, float) {
                return Color{1.0f, 0.95f, 0.8f, 0.8f};
            });
}

void PaintPetal(Pixmap& px, float unit) {
    const float cx = Cx(px);
    const float cy = Cy(px);
    px.Fill(
        [&](float x, float y) {
            // The capsule's ends sit at 0.45 and 1.55 of the half-height so that its round caps
            // just fit. At 10 by 18 they are at 4.05 and 13.95 with radius 4, spanning 0.05 to
            // 17.95.
            return sdf::Capsule(x, y, cx, cy * 0.45f, cx, cy * 1.55f, cx - 1.0f * unit);
        },
        [&](float, float y) {
            return Color::Lerp(Hex("#fff0a0"), Hex("#f2a516"), y / (2.0f * cy));
        });
}

// Makes no check for a name already in use; the guard at the top of Register covers the whole set.
void Add(std::string_view name, float w, float h, std::function<void(Pixmap&, float)> paint) {
    engine::SpriteDef def;
    def.name = std::string(name);
    def.width = w;
    def.height = h;
    def.paint = std::move(paint);
    engine::SpriteCatalog::Instance().Add(std::move(def));
}

}  // namespace

void BoardSprites::Register() {
    // One name stands for the whole set, so it must stay among the sprites added below or a second
    // call would add everything again.
    if (engine::SpriteCatalog::Instance().Find(FaceNormal) >= 0) {
        return;
    }
    const FaceLook normal{Hex("#fffdf6"), Hex("#efe2c8"), Hex("#c9b48f"),
                          Color{1.0f, 1.0f, 1.0f, 0.55f}};
    const FaceLook silver{Hex("#f7f9fc"), Hex("#aeb9c6"), Hex("#7d8b9b"),
                          Color{1.0f, 1.0f, 1.0f, 0.7f}};
    const FaceLook gold{Hex("#fff1a1"), Hex("#f2a51f"), Hex("#b86d09"),
                        Color{1.0f, 1.0f, 0.9f, 0.6f}};
    // The looks are captured by value because the catalog keeps the callbacks after these locals
    // are gone.
    Add(FaceNormal, FaceWidth, FaceHeight, [=](Pixmap& p, float u) { PaintFace(p, u, normal); });
    Add(FaceSilver, FaceWidth, FaceHeight, [=](Pixmap& p, float u) { PaintFace(p, u, silver); });
    Add(FaceGold, FaceWidth, FaceHeight, [=](Pixmap& p, float u) { PaintFace(p, u, gold); });
    Add(HintFrame, FaceWidth + 8.0f, FaceHeight + 9.0f, [](Pixmap& p, float u) {
        const float cx = Cx(p);
        const float cy = Cy(p);
        const float r = cy - 3.0f * u;
        p.Fill(
            [&](float x, float y) {
                // The absolute distance minus 2 units turns a filled hexagon into an outline 4
                // units thick. Its radius is 44.8 at unit 1 against 41.3 for a face, so it runs
                // around the face instead of over it.
                return std::fabs(sdf::Hexagon(x - cx, y - cy, r, 8.0f * u)) - 2.0f * u;
            },
            [](float, float) {
                return Color{1.0f, 0.86f, 0.35f, 0.9f};
            },
            2.5f * u);
    });
    Add(Stub, StubLength, StubThickness,
        [](Pixmap& p, float u) { PaintStub(p, u, Hex("#8c6ad8"), Hex("#5b3fa8")); });
    Add(StubWhite, StubLength, StubThickness,
        [](Pixmap& p, float u) { PaintStub(p, u, Color::White(), Hex("#fff6d0")); });
    Add(RingOutside, RingSize, RingSize, [](Pixmap& p, float u) {
        PaintRing(p, u, Color{0.48f, 0.26f, 0.0f, 0.5f}, 7.0f);
    });
    Add(RingInside, RingSize, RingSize, [](Pixmap& p, float u) {
        // Both strokes end at the same outer edge, since half of each thickness is taken off the
        // radius. At unit 1 the orange one covers 25 to 34 and the pale one 29 to 34, leaving an
        // orange band on the inner side.
        PaintRing(p, u, Color{1.0f, 0.6f, 0.05f, 0.45f}, 9.0f);
        PaintRing(p, u, Hex("#fffdf0"), 5.0f);
    });
    Add(RingShine, RingSize, RingSize, [](Pixmap& p, float u) { PaintShine(p, u); });
    Add(Spark, 24.0f, 24.0f, [](Pixmap& p, float u) {
        PaintGlow(p, u, Color::White(), Color{1.0f, 0.85f, 0.35f, 0.9f});
    });
    Add(Puff, 28.0f, 28.0f, [](Pixmap& p, float u) {
        // Uses the spark's painter with a half-transparent core, which gives a dim cloud instead
        // of a bright point.
        PaintGlow(p, u, Color{1.0f, 1.0f, 1.0f, 0.5f}, Color{0.93f, 0.92f, 1.0f, 0.55f});
    });
    Add(Star, 18.0f, 18.0f, [](Pixmap& p, float u) {
        PaintStar(p, u, Color{1.0f, 1.0f, 1.0f, 1.0f});
    });
    Add(Shard, 12.0f, 14.0f, [](Pixmap& p, float u) { PaintShard(p, u, Hex("#e9dcc0")); });
    Add(Pulse, FaceWidth + 20.0f, FaceHeight + 22.0f, [](Pixmap& p, float u) { PaintPulse(p, u); });
    Add(Burst, 90.0f, 90.0f, [](Pixmap& p, float u) { PaintBurst(p, u); });
    Add(Flower, 56.0f, 56.0f, [](Pixmap& p, float u) { PaintFlower(p, u); });
    Add(FlowerPetal, 10.0f, 18.0f, [](Pixmap& p, float u) { PaintPetal(p, u); });
}
