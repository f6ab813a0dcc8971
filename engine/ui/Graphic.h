// Graphic: the base of every component that draws (images, texts, particles,
// lines): a tint colour, whether it catches the pointer, and how it turns
// itself into draw items.
//
//   auto& image = object.AddComponent<engine::Image>("soft_dot");
//   image.SetColor({1, 1, 1, 0.5f});
//
// One graphic per object (the renderer asks the object for its Graphic).
// The object owns it. Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/DrawList.h"

namespace engine {

// Where the canvas lies on the output: world units (y up, canvas centred on
// the origin) to pixels (y down).
struct CanvasMapping {
    float pixelsPerUnit = 1.0f;
    Vec2 pixelSize{720, 1280};

    Vec2 ToPixels(Vec2 world) const {
        return {pixelSize.x * 0.5f + world.x * pixelsPerUnit,
                pixelSize.y * 0.5f - world.y * pixelsPerUnit};
    }
    Vec2 ToWorld(Vec2 pixels) const {
        return {(pixels.x - pixelSize.x * 0.5f) / pixelsPerUnit,
                (pixelSize.y * 0.5f - pixels.y) / pixelsPerUnit};
    }
};

// What a graphic needs to emit itself.
struct GraphicContext {
    Affine2 world;       // the object's world matrix
    Rect localRect;      // the object's rectangle in its own space
    float alpha = 1.0f;  // group alpha inherited from the ancestors
    CanvasMapping canvas;

    Vec2 ToPixels(Vec2 local) const { return canvas.ToPixels(world.Apply(local)); }
    // Scale of the object along its own x and y, in pixels per local unit.
    Vec2 PixelScale() const;
    // Clockwise screen angle of the object's x axis, in degrees.
    float ScreenAngle() const;
};

class Graphic : public Component {
public:
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    float Alpha() const { return m_color.a; }
    void SetAlpha(float alpha) { m_color.a = alpha; }
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool on) { m_raycastTarget = on; }

    virtual void Emit(const GraphicContext& context, DrawList& out) = 0;
    // Whether a point in the object's own space hits this graphic.
    virtual bool HitTest(Vec2 local, const Rect& localRect) const {
        return localRect.Contains(local);
    }

private:
    Color m_color = Color::White();
    bool m_raycastTarget = false;
};

}  // namespace engine
