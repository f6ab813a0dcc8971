// UiCanvas: the root of an interface tree. It sizes its object to the
// output (the 720 x 1280 reference scaled to fit, the other side extended so
// stretched backgrounds fill the window), draws the tree into a DrawList in
// sorting-layer, order and sibling order, and finds the topmost raycast
// target under a point.
//
//   auto& canvas = scene.Root().CreateChild("Canvas").AddComponent<engine::UiCanvas>();
//   canvas.Resize(1080, 1920);  canvas.Build(list);
//
// The canvas object owns it; it draws the canvas object's subtree. Main
// thread only.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"

namespace engine {

class UiCanvas : public Component {
public:
    static constexpr Vec2 kReferenceSize{720, 1280};

    // Fits the reference canvas into a pixel size; installs the matching
    // screen mapping on the scene's input.
    void Resize(int pixelWidth, int pixelHeight);
    const CanvasMapping& Mapping() const { return m_mapping; }
    // The canvas size in canvas units (at least the reference on both sides).
    Vec2 Size() const;

    void Build(DrawList& out);

    struct Hit {
        Graphic* graphic = nullptr;
        bool interactable = true;  // no ancestor group switched interaction off
    };
    // Topmost raycast target under a world point, as drawn.
    Hit Raycast(Vec2 world);

    UiCanvas() = default;
    // The mapping; the draw walk is rebuilt on the next Build.
    std::unique_ptr<Component> Clone() const override {
        return std::unique_ptr<Component>(new UiCanvas(*this));
    }

protected:
    UiCanvas(const UiCanvas& other) : Component(other), m_mapping(other.m_mapping) {}

    void Awake() override;

private:
    struct Node {
        Graphic* graphic;
        Affine2 world;
        Rect localRect;
        float alpha;
        int clip;  // index into m_clips, -1 = none
        bool interactable;
        bool blocksRaycasts;
        long long sortKey;
        int sequence;
    };
    struct PixelRect {
        float x, y, w, h;
        bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + w && p.y <= y + h; }
    };
    struct WalkState {
        Affine2 world;
        float alpha;
        int clip;
        bool interactable;
        bool blocksRaycasts;
        long long sortKey;
    };

    void Walk();
    void Visit(Object& object, const WalkState& parent, bool isRoot);
    int AddClip(const Object& object, const Affine2& world, int parentClip);

    CanvasMapping m_mapping;
    std::vector<Node> m_nodes;
    std::vector<PixelRect> m_clips;
};

}  // namespace engine
