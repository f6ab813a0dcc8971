// The swipe input: one press-drag-release over the letter wheel becomes a
// word. While the pointer is down it selects wheel slots (stepping back when
// it returns to the previous letter), draws a smoothed trail through the
// selected letters to the pointer and shows the word so far in the preview;
// on release it submits the word to the level session.
//
//   LineDrawer::instance->letterPositions = wheelSlots;   // from Pan::Load
//   SwipeSwitch::Set(false);                               // a popup opened: IsDrag off
//
// Reads the scene's pointer each frame; the trail is drawn by the line
// renderer on this object (added before the drawer). Registers itself as LineDrawer::instance. Main
// thread only.
#pragma once

#include <vector>

#include "engine/core/ClassInstance.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class LineRenderer;
}
class TextPreview;

class LineDrawer : public engine::Component, public engine::ClassInstance<LineDrawer> {
public:
    static constexpr int kSamplesPerPoint = 8;
    // Hit radius before the first wheel load, in the wheel's units.
    static constexpr float kInitialRadius = 60.0f;

    LineDrawer();
    ~LineDrawer() override;

    std::vector<engine::Vec3> letterPositions;
    float RADIUS = kInitialRadius;
    std::vector<int> currentIndexes;
    std::vector<engine::Vec3> points;
    std::vector<engine::Vec3> positions;
    engine::Vec3 mousePoint;
    bool IsDrag = true;
    bool onPressed = false;
    bool isDragging = false;
    TextPreview* textPreview = nullptr;
    engine::LineRenderer* lineRenderer = nullptr;

    void Awake() override;
    void Update(float dt) override;

    void ButtonUp();
    // Index of the nearest point (the lower index on a tie); -1 for none.
    static int GetNearestPosition(engine::Vec3 point, const std::vector<engine::Vec3>& letters);
    void BuildPoints();

private:
    void Press();
    void Drag();
    void Select(int slot);
    void DrawTrail();
};
