#include "engine/ui/Text.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Glyphs larger than this many pixels are not drawn.
constexpr float kMaxPixelSize = 4096.0f;

}  // namespace

Text::Text(std::string_view text, float fontSize) : m_text(text) {
    m_style.fontSize = fontSize;
}

void Text::SetText(std::string_view text) {
    // A focused InputField sets its text every frame; this check saves a new layout until the
    // caret or text changes.
    if (text == m_text) {
        return;
    }
    m_text = std::string(text);
    m_dirty = true;
}

void Text::SetFontSize(float size) {
    m_style.fontSize = size;
    m_dirty = true;
}

void Text::SetBold(bool bold) {
    m_style.bold = bold;
    m_dirty = true;
}

void Text::SetAlignment(HAlign h, VAlign v) {
    m_style.hAlign = h;
    m_style.vAlign = v;
    m_dirty = true;
}

void Text::SetWrap(bool wrap) {
    m_style.wrap = wrap;
    m_dirty = true;
}

void Text::SetRichText(bool rich) {
    m_style.richText = rich;
    m_dirty = true;
}

void Text::SetLineSpacing(float spacing) {
    m_style.lineSpacing = spacing;
    m_dirty = true;
}

float Text::PreferredWidth() const {
    return TextLayout::PreferredWidth(m_style, m_text);
}

float Text::PreferredHeight() const {
    TextStyle style = m_style;
    return TextLayout::Build(style, m_text).height;
}

const TextLayout& Text::Layout(Vec2 box) {
    // Markup colours are multiplied with the text colour at draw time, so
    // the layout only depends on the text, the style and the box.
    if (m_dirty || box != m_layoutBox) {
        TextStyle style = m_style;
        style.boxWidth = box.x;
        style.boxHeight = box.y;
        // White leaves unmarked glyphs neutral, so EmitGlyphs applies the text colour once, not
        // twice.
        style.color = Color::White();
        m_layout = TextLayout::Build(style, m_text);
        m_layoutBox = box;
        m_dirty = false;
    }
    return m_layout;
}

void Text::Emit(const GraphicContext& context, DrawList& out) {
    if (m_text.empty()) {
        return;
    }
    // Must come first, as EmitGlyphs reads m_layout directly.
    Layout(context.localRect.size);
    // The shadow is added before the text so that the text comes later in the list.
    if (m_shadowColor.a > 0.0f) {
        EmitGlyphs(context, out, m_shadowOffset, &m_shadowColor);
    }
    EmitGlyphs(context, out, {0, 0}, nullptr);
}

void Text::EmitGlyphs(const GraphicContext& context, DrawList& out, Vec2 offset,
                      const Color* flat) {
    Color tint = GetColor();
    float alpha = context.alpha * (flat ? flat->a * tint.a : tint.a);
    if (alpha <= 0.002f) {
        return;
    }
    const Rect& r = context.localRect;
    Vec2 scale = context.PixelScale();
    const float size = m_layout.fontSize * scale.y;
    // Beyond any screen (a damaged size or scale) nothing is drawn; this also
    // keeps the conversion below in range.
    if (!(size >= 1.5f && size <= kMaxPixelSize)) {
        return;
    }
    const int pixelSize = static_cast<int>(std::lround(size));
    float angle = context.ScreenAngle();
    Vec2 pivot = context.ToPixels(r.Center());
    // The renderer turns each glyph about the pivot, so glyphs are placed as
    // if the text were not turned: turning the positions here too would
    // turn them twice.
    const float radians = angle * std::numbers::pi_v<float> / 180.0f;
    const float cosA = std::cos(radians);
    const float sinA = std::sin(radians);
    for (const PlacedGlyph& g : m_layout.glyphs) {
        if (g.codepoint == U' ') {
            continue;
        }
        const Vec2 turned =
            context.ToPixels({r.XMin() + g.x + offset.x, r.YMax() - g.baseline + offset.y});
        const float dx = turned.x - pivot.x;
        const float dy = turned.y - pivot.y;
        const Vec2 p{pivot.x + dx * cosA + dy * sinA, pivot.y - dx * sinA + dy * cosA};
        DrawItem item;
        item.codepoint = g.codepoint;
        item.pixelSize = pixelSize;
        item.bold = m_style.bold;
        item.x = p.x;
        item.y = p.y;
        item.angle = angle;
        item.w = pivot.x;
        item.h = pivot.y;
        Color c = flat ? *flat : Multiply(g.color, tint);
        c.a = alpha * (flat ? 1.0f : g.color.a);
        item.color = c;
        out.AddGlyph(item);
    }
}

std::unique_ptr<Component> Text::Clone() const {
    auto copy = std::make_unique<Text>(*this);
    copy->m_dirty = true;
    return copy;
}

}  // namespace engine
