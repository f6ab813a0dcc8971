// Text: a UTF-8 label drawn with the installed fonts inside its object's
// rectangle: size, colour, alignment, wrap, `<color=#rrggbb>` markup, an
// optional drop shadow, and the localisation key it was authored with.
//
//   auto& label = object.AddComponent<engine::Text>("Play", 44.0f);
//   float w = label.PreferredWidth();   // a bubble around it sizes itself
//
// The object owns it. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Text : public Graphic {
public:
    Text() = default;
    Text(std::string_view text, float fontSize);

    const std::string& GetText() const { return m_text; }
    void SetText(std::string_view text);
    float FontSize() const { return m_style.fontSize; }
    void SetFontSize(float size);
    bool Bold() const { return m_style.bold; }
    void SetBold(bool bold);
    void SetAlignment(HAlign h, VAlign v);
    HAlign HorizontalAlignment() const { return m_style.hAlign; }
    void SetWrap(bool wrap);
    void SetRichText(bool rich);
    void SetLineSpacing(float spacing);
    // The key a localiser fills this text from; empty when it is literal.
    const std::string& LocalizationKey() const { return m_key; }
    void SetLocalizationKey(std::string key) { m_key = std::move(key); }
    // Drawn under the text, offset in canvas units; alpha 0 turns it off.
    void SetShadow(Color color, Vec2 offset) {
        m_shadowColor = color;
        m_shadowOffset = offset;
    }

    // Width of the text on one line, in canvas units (markup removed).
    float PreferredWidth() const;
    float PreferredHeight() const;

    void Emit(const GraphicContext& context, DrawList& out) override;
    std::unique_ptr<Component> Clone() const override;

private:
    const TextLayout& Layout(Vec2 box);
    void EmitGlyphs(const GraphicContext& context, DrawList& out, Vec2 offset, const Color* flat);

    std::string m_text;
    std::string m_key;
    TextStyle m_style;
    Color m_shadowColor{0, 0, 0, 0};
    Vec2 m_shadowOffset{0, -3};
    TextLayout m_layout;
    bool m_dirty = true;
    Vec2 m_layoutBox{-1, -1};
    Color m_layoutColor;
};

}  // namespace engine
