/*
 * Flies one letter from its cell to the collector in two tweened legs, with Show sleeping for
 * exactly the length of each leg and then handing the object to Reset.
 */
#include "board/CellMoveAni.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "screens/PlayUtils.h"

void CellMoveAni::Awake() {
    text = GetObject().GetComponentInChildren<engine::Text>(true);
}

engine::Routine CellMoveAni::Show(engine::Handle<engine::Object> CellParent,
                                  engine::Handle<engine::Object> PassingWordParent, float LineScale,
                                  std::string str, engine::Vec3 PassingWordPos,
                                  engine::Handle<engine::Object> TargetParent) {
    engine::Object& o = GetObject();
    engine::Object* cellPart = CellParent.Get();
    engine::Object* collectorParent = PassingWordParent.Get();
    if (!cellPart || !collectorParent) {
        co_return;
    }
    o.SetActive(true);
    if (text) {
        text->SetText(str);
    }
    o.SetParent(cellPart, false);
    o.SetLocalPosition({0, -9, 0});
    // Parenting to the cell first gives the start point; this second move keeps the world
    // position, so the path below is in the collector's coordinates.
    o.SetParent(collectorParent, true);
    o.SetLocalScale(LineScale);
    const float s = LineScale;
    const engine::Vec3 q = o.LocalPosition();
    // The rise scales with the line: at scale 0.5, a start of (100, 200) peaks at (90, 240).
    const engine::Vec3 top{q.x - 20 * s, q.y + 80 * s, 0};
    const auto rise = PlayUtils::GetQuadPath(q, top, -0.1f);
    engine::tween::MoveLocalPath(o, {rise.begin(), rise.end()}, 0.3f, engine::PathType::Linear)
        .SetEase(engine::Ease::OutQuad);
    co_await engine::WaitForSeconds{0.3f};
    const auto fly = PlayUtils::GetQuadPath(top, PassingWordPos, -0.05f);
    engine::tween::MoveLocalPath(o, {fly.begin(), fly.end()}, 0.7f, engine::PathType::Linear)
        .SetEase(engine::Ease::InCubic);
    engine::tween::Scale(o, 1.0f, 0.65f);
    co_await engine::WaitForSeconds{0.7f};
    // The target is resolved only now, since it may have gone during the waits.
    Reset(TargetParent.Get());
}

void CellMoveAni::Reset(engine::Object* TargetParent) {
    engine::Object& o = GetObject();
    // Tweens go first, or a running one would keep moving the parked object.
    GetScene().Tweens().Kill(o);
    if (TargetParent) {
        o.SetParent(TargetParent, false);
    }
    o.SetActive(false);
}
