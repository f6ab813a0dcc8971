/*
 * Waits for drags on a scroll view and then eases its content towards one of the positions in
 * _childrenPos. The end of a drag picks the target and raises _isCentering, the start of one drops
 * it, and Update moves the content only while it is up. Positions and content are compared on the
 * single axis that Dir names.
 */
#include "shell/ScrollRectCenter.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/io/Log.h"
#include "engine/ui/ScrollView.h"

namespace {

engine::ObserverKey DragKey(const ScrollRectCenter* self, std::uint64_t slot) {
    return engine::ObserverKey::Of(self, slot);
}

}  // namespace

void ScrollRectCenter::Awake() {
    auto* scroll = GetObject().GetComponent<engine::ScrollView>();
    if (scroll == nullptr) {
        engine::log::Debug("ScrollRect is null");
        return;
    }
    m_scroll = engine::Handle<engine::ScrollView>(scroll);
    scroll->SetClamped(false);
    // The callbacks hold a bare pointer to this, so OnDestroy has to remove them with the same two
    // slots.
    scroll->OnBeginDragEvent().Add(DragKey(this, 1),
                                   [this](const engine::PointerEvent&) { OnBeginDrag(); });
    scroll->OnEndDragEvent().Add(DragKey(this, 2),
                                 [this](const engine::PointerEvent&) { OnEndDrag(); });
}

void ScrollRectCenter::OnDestroy() {
    if (engine::ScrollView* scroll = m_scroll.Get()) {
        scroll->OnBeginDragEvent().Remove(DragKey(this, 1));
        scroll->OnEndDragEvent().Remove(DragKey(this, 2));
    }
}

float ScrollRectCenter::ContentPos() const {
    const engine::ScrollView* scroll = m_scroll.Get();
    const engine::Object* content = scroll != nullptr ? scroll->Content() : nullptr;
    if (content == nullptr) {
        return 0.0f;
    }
    const engine::Vec2 at = content->AnchoredPosition();
    return Dir == ScrollDir::Horizontal ? at.x : at.y;
}

void ScrollRectCenter::OnBeginDrag() {
    _isCentering = false;
    _curCenterChildIndex = -1;
}

void ScrollRectCenter::OnEndDrag() {
    if (_childrenPos.empty()) {
        return;
    }
    const float at = ContentPos();
    // The first of equally near positions wins: the lower stage.
    std::size_t best = 0;
    // With positions 0, -633 and -1266 and the content at -400 the distances are 400, 233 and 866,
    // so index 1 wins.
    for (std::size_t i = 1; i < _childrenPos.size(); ++i) {
        if (std::abs(_childrenPos[i] - at) < std::abs(_childrenPos[best] - at)) {
            best = i;
        }
    }
    _targetPos = _childrenPos[best];
    _curCenterChildIndex = static_cast<int>(best);
    _isCentering = true;
}

void ScrollRectCenter::Update(float deltaTime) {
    engine::ScrollView* scroll = m_scroll.Get();
    engine::Object* content = scroll != nullptr ? scroll->Content() : nullptr;
    if (!_isCentering || content == nullptr) {
        return;
    }
    const float at = ContentPos();
    // The cap at 1 keeps a long frame from overshooting: at speed 10 a frame of 0.02 covers a
    // fifth of the way, and one of 0.1 or more covers all of it.
    float next = at + (_targetPos - at) * std::min(1.0f, MoveToCenterSpeed * deltaTime);
    // The last step lands exactly, so the strip's whole-unit bookkeeping
    // sees the page it rests on.
    if (std::abs(next - _targetPos) < 0.01f) {
        next = _targetPos;
        _isCentering = false;
    }
    engine::Vec2 anchored = content->AnchoredPosition();
    (Dir == ScrollDir::Horizontal ? anchored.x : anchored.y) = next;
    scroll->PlaceContent(anchored);
    // On the last step _isCentering is already false here, so the callback can tell that the glide
    // has ended.
    if (OnCentering) {
        OnCentering();
    }
}
