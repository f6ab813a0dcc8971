// CanvasGroup: alpha and interactivity for a whole subtree. Alphas multiply
// down the tree; a non-interactable group makes its buttons ignore presses;
// a group that does not block raycasts lets the pointer through.
//
//   auto& group = panel.AddComponent<engine::CanvasGroup>();
//   group.SetAlpha(0.5f);
//
// The object owns it. Main thread only.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = alpha; }
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool on) { m_interactable = on; }
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { m_blocksRaycasts = on; }
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<CanvasGroup>(*this);
    }

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
};

// Clips the drawing and the pointer of its subtree to its object's rectangle
// (scroll view viewports).
class RectMask : public Component {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<RectMask>(*this); }
};

// Draws its subtree in a sorting layer and order of its own, above or below
// the sibling order: an object lifted above a dimming overlay, the swipe
// trail on "MyLineRenderer". Layers are drawn in SortingLayers order, then by
// order within a layer, then in tree order.
class SortingOverride : public Component {
public:
    SortingOverride() = default;
    SortingOverride(int layer, int order) : m_layer(layer), m_order(order) {}

    int Layer() const { return m_layer; }
    int Order() const { return m_order; }
    void Set(int layer, int order) {
        m_layer = layer;
        m_order = order;
    }
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<SortingOverride>(*this);
    }

private:
    int m_layer = 0;
    int m_order = 0;
};

}  // namespace engine
