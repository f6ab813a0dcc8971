/*
 * Turns anchors, pivot, anchored position and size delta into rectangles and edge offsets. Nothing
 * is cached, so a changed field shows in the next call. The offset setters write back into size
 * delta and anchored position and leave anchors and pivot alone.
 */
#include "engine/core/RectTransform.h"

namespace engine {

Vec2 RectTransform::Size(Vec2 parentSize) const {
    return Vec2::Scale(parentSize, anchorMax - anchorMin) + sizeDelta;
}

Vec2 RectTransform::PivotInParent(const Rect& parentRect) const {
    const Vec2 anchorPoint{Lerp(anchorMin.x, anchorMax.x, pivot.x),
                           Lerp(anchorMin.y, anchorMax.y, pivot.y)};
    return parentRect.position + Vec2::Scale(parentRect.size, anchorPoint) + anchoredPosition;
}

Rect RectTransform::RectInParent(const Rect& parentRect) const {
    const Vec2 size = Size(parentRect.size);
    // With centre anchors and pivot and a size delta of 200 by 80, a parent at (-360, -640) sized
    // 720 by 1280 puts the pivot at (0, 0) and the corner at (-100, -40).
    return {PivotInParent(parentRect) - Vec2::Scale(size, pivot), size};
}

Rect RectTransform::LocalRect(Vec2 parentSize) const {
    const Vec2 size = Size(parentSize);
    return {-Vec2::Scale(size, pivot), size};
}

Vec2 RectTransform::OffsetMin() const {
    return anchoredPosition - Vec2::Scale(sizeDelta, pivot);
}

Vec2 RectTransform::OffsetMax() const {
    return anchoredPosition + Vec2::Scale(sizeDelta, Vec2{1, 1} - pivot);
}

void RectTransform::SetOffsetMin(Vec2 value) {
    const Vec2 shift = value - OffsetMin();
    sizeDelta -= shift;
    // The size shrank by the whole shift, so moving the pivot by its 1 - pivot share leaves
    // OffsetMax unchanged.
    anchoredPosition += Vec2::Scale(shift, Vec2{1, 1} - pivot);
}

void RectTransform::SetOffsetMax(Vec2 value) {
    const Vec2 shift = value - OffsetMax();
    sizeDelta += shift;
    anchoredPosition += Vec2::Scale(shift, pivot);
}

RectTransform RectTransform::Stretch() {
    RectTransform r;
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
    return r;
}

Rect ComputeRect(const RectTransform& layout, const Rect& parentRect) {
    return layout.RectInParent(parentRect);
}

}  // namespace engine
