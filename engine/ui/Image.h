// Image: draws a catalog sprite (or a plain colour) over its object's
// rectangle, with optional horizontal, vertical or radial fill.
//
//   auto& ring = object.AddComponent<engine::Image>("circle");
//   ring.SetFill(engine::Image::FillMethod::Radial, 0.33f);
//
// The object owns it; sprite ids come from SpriteCatalog. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial };

    Image() = default;
    // Unknown names draw a plain colour rectangle and log once.
    explicit Image(std::string_view sprite);

    // Empty name: a plain colour rectangle. False when the catalog lacks it.
    bool SetSprite(std::string_view name);
    const std::string& SpriteName() const { return m_spriteName; }
    int SpriteId() const { return m_sprite; }
    // The sprite's size in canvas units ({0, 0} without one).
    Vec2 NaturalSize() const;
    // Sizes the object's rectangle to the sprite's natural size.
    void SetNativeSize();

    FillMethod GetFillMethod() const { return m_fillMethod; }
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);
    void SetFill(FillMethod method, float amount);
    // Horizontal fills grow from the left (or the right when reversed),
    // vertical ones from the bottom (or the top), radial ones clockwise from
    // the top (or counter-clockwise).
    void SetFillReversed(bool reversed) { m_fillReversed = reversed; }

    void Emit(const GraphicContext& context, DrawList& out) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Image>(*this); }

private:
    void EmitRadial(const GraphicContext& context, DrawList& out, Color color) const;

    std::string m_spriteName;
    int m_sprite = -1;
    FillMethod m_fillMethod = FillMethod::None;
    float m_fillAmount = 1.0f;
    bool m_fillReversed = false;
};

}  // namespace engine
