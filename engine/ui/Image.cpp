/*
 * Resolves a sprite name to a catalog id and draws it over the object's rectangle. Emit sends one
 * quad for plain, horizontal and vertical fills, marking the visible part with texture fractions,
 * and hands a partial radial fill to EmitRadial, which builds a triangle fan. Both rely on the
 * fill amount staying within 0..1, which SetFillAmount ensures.
 */
#include "engine/ui/Image.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/SpriteCatalog.h"

namespace engine {

Image::Image(std::string_view sprite) {
    if (!SetSprite(sprite)) {
        spdlog::warn("image: no sprite \"{}\"", sprite);
    }
}

bool Image::SetSprite(std::string_view name) {
    // The name is kept even when the lookup fails, so SpriteName can return a name that has no
    // sprite.
    m_spriteName = std::string(name);
    m_sprite = name.empty() ? -1 : SpriteCatalog::Instance().Find(name);
    return name.empty() || m_sprite >= 0;
}

Vec2 Image::NaturalSize() const {
    if (m_sprite < 0) {
        return {};
    }
    const SpriteDef& def = SpriteCatalog::Instance().At(m_sprite);
    return {def.width, def.height};
}

void Image::SetNativeSize() {
    if (m_sprite < 0) {
        return;
    }
    GetObject().AddRectTransform().sizeDelta = NaturalSize();
}

void Image::SetFillAmount(float amount) {
    m_fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetFill(FillMethod method, float amount) {
    m_fillMethod = method;
    SetFillAmount(amount);
}

void Image::Emit(const GraphicContext& context, DrawList& out) {
    Color color = GetColor();
    color.a *= context.alpha;
    if (color.a <= 0.002f || (m_fillMethod != FillMethod::None && m_fillAmount <= 0.0f)) {
        return;
    }
    // A full radial fill falls through to the quad below, which needs no trimming.
    if (m_fillMethod == FillMethod::Radial && m_fillAmount < 1.0f) {
        EmitRadial(context, out, color);
        return;
    }
    const Rect& r = context.localRect;
    // Quads rotate about their centre, so the centre is transformed and the unrotated corner
    // derived from it: centre 100 and width 40 give x = 80.
    Vec2 centre = context.ToPixels(r.Center());
    Vec2 scale = context.PixelScale();
    DrawItem item;
    item.sprite = m_sprite;
    item.w = r.size.x * scale.x;
    item.h = r.size.y * scale.y;
    item.x = centre.x - item.w * 0.5f;
    item.y = centre.y - item.h * 0.5f;
    item.angle = context.ScreenAngle();
    item.color = color;
    item.unit = scale.y;
    // At fill 0.3 the visible range is u 0 to 0.3, or 0.7 to 1 when reversed.
    if (m_fillMethod == FillMethod::Horizontal) {
        (m_fillReversed ? item.u0 : item.u1) = m_fillReversed ? 1.0f - m_fillAmount : m_fillAmount;
    } else if (m_fillMethod == FillMethod::Vertical) {
        // v runs downwards on screen: a fill from the bottom keeps the lower part.
        (m_fillReversed ? item.v1 : item.v0) = m_fillReversed ? m_fillAmount : 1.0f - m_fillAmount;
    }
    out.AddQuad(item);
}

// A fan from the centre, starting at the top, over the part of the
// rectangle swept by the fill angle; each rim point lies on the border so the
// whole sprite is covered at fill 1.
void Image::EmitRadial(const GraphicContext& context, DrawList& out, Color color) const {
    const Rect& r = context.localRect;
    Vec2 c = r.Center();
    Vec2 half = r.size * 0.5f;
    constexpr int kSteps = 48;
    float sweep = m_fillAmount * 2.0f * std::numbers::pi_v<float>;
    float dir = m_fillReversed ? 1.0f : -1.0f;  // clockwise is negative in y-up space
    std::vector<DrawVertex> vertices;
    auto vertex = [&](Vec2 local) {
        Vec2 p = context.ToPixels(local);
        float u = (local.x - r.XMin()) / std::max(r.size.x, 1e-4f);
        // Local y points up but v runs down, hence the flip. The lower bound on the size avoids
        // dividing by zero for an empty rectangle.
        float v = 1.0f - (local.y - r.YMin()) / std::max(r.size.y, 1e-4f);
        vertices.push_back(DrawVertex{p.x, p.y, u, v, color});
    };
    vertex(c);
    // Steps shrink with the fill so that one never spans more than 7.5 degrees: a fill of 0.25
    // uses 12.
    int steps = std::max(2, static_cast<int>(std::ceil(kSteps * m_fillAmount)));
    for (int i = 0; i <= steps; ++i) {
        float a = std::numbers::pi_v<float> * 0.5f +
                  dir * sweep * static_cast<float>(i) / static_cast<float>(steps);
        float dx = std::cos(a), dy = std::sin(a);
        // Stretches the direction until its larger component is 1, which puts the point on the
        // border: at 45 degrees both are 0.707, t is 1.414 and the point is a corner. Scaling by
        // the half size afterwards means a fill of 1/8 ends at a corner whatever the aspect ratio.
        float t = std::min(std::fabs(dx) > 1e-5f ? 1.0f / std::fabs(dx) : 1e9f,
                           std::fabs(dy) > 1e-5f ? 1.0f / std::fabs(dy) : 1e9f);
        vertex({c.x + dx * t * half.x, c.y + dy * t * half.y});
    }
    std::vector<int> indices;
    for (int i = 1; i <= steps; ++i) {
        // Vertex 0 is the centre and the rim takes 1 to steps + 1, so i + 1 stays in range on the
        // last triangle.
        indices.insert(indices.end(), {0, i, i + 1});
    }
    out.AddMesh(m_sprite, vertices, indices);
}

}  // namespace engine
