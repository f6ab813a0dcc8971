// Brings a scroll strip to rest on the nearest snap position once a drag
// ends: the content's x glides there by a fixed fraction of the distance
// each frame. A new drag stops the glide where it is.
//
//   auto& snap = viewport.AddComponent<ScrollRectCenter>();
//   snap.SetChildrenPos({0, -633, -1266});   snap.OnCentering = [] { RefreshArrows(); };
//
// Lives on the scroll view's object and holds it by handle; the scroll view
// is made to move freely, since this places the content itself. Main thread
// only.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ObserverList.h"

namespace engine {
class ScrollView;
}

class ScrollRectCenter : public engine::Component {
public:
    enum class ScrollDir { Horizontal = 0, Vertical = 1 };

    ScrollDir Dir = ScrollDir::Horizontal;
    float MoveToCenterSpeed = 10.0f;
    // The distance between snap positions.
    float cellSize = 633.0f;
    // Called on every frame the content glides.
    std::function<void()> OnCentering;

    void SetChildrenPos(std::vector<float> positions) { _childrenPos = std::move(positions); }
    const std::vector<float>& ChildrenPos() const { return _childrenPos; }
    bool IsCentering() const { return _isCentering; }
    int CurCenterChildIndex() const { return _curCenterChildIndex; }

    void OnBeginDrag();
    void OnEndDrag();

protected:
    void Awake() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    float ContentPos() const;

    engine::Handle<engine::ScrollView> m_scroll;
    std::vector<float> _childrenPos;
    float _targetPos = 0.0f;
    bool _isCentering = false;
    int _curCenterChildIndex = -1;
};
