// Layout rectangle of an interface object, measured against its parent's
// rectangle: anchors (fractions of the parent), pivot (fraction of itself),
// anchored position (pivot relative to the anchor point) and size delta.
//
//     engine::RectTransform r;  r.sizeDelta = {200, 80};
//     engine::Rect inParent = r.RectInParent({{-360, -640}, {720, 1280}});
//
// A plain value held by an Object that has one. Any thread.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};

    // Size of the rectangle inside a parent rectangle of the given size.
    Vec2 Size(Vec2 parentSize) const;
    // Where the pivot lies in the parent's space.
    Vec2 PivotInParent(const Rect& parentRect) const;
    // The rectangle in the parent's space.
    Rect RectInParent(const Rect& parentRect) const;
    // The rectangle in the object's own space (the pivot at the origin).
    Rect LocalRect(Vec2 parentSize) const;

    // Edges relative to the anchors: lower-left and upper-right.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    // Moving one edge keeps the opposite edge in place.
    void SetOffsetMin(Vec2 value);
    void SetOffsetMax(Vec2 value);

    // Anchors at the parent's corners with zero offsets: fills the parent.
    static RectTransform Stretch();
};

// The rectangle of a layout block inside `parentRect`, both in the parent's
// space; the renderer walks the tree with it from the canvas rectangle down.
Rect ComputeRect(const RectTransform& layout, const Rect& parentRect);

}  // namespace engine
