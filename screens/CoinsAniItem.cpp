/*
 * Flies one pooled coin to the counter in three stages: Fly places it and starts its animation,
 * Flight waits and then moves it along a curve, and the landing hands the amount to
 * CoinsAniManager. The amount travels in the coins field, and the credit is skipped if no manager
 * is left at landing.
 */
#include "screens/CoinsAniItem.h"

#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ClipPlayer.h"
#include "screens/CoinsAniManager.h"
#include "screens/PlayUtils.h"

void CoinsAniItem::Awake() {
    CoinsAni = GetObject().GetComponentInChildren<engine::SkeletonPlayer>(true);
}

void CoinsAniItem::Fly(engine::Object& host, engine::Object& parent, engine::Object& counter,
                       std::int64_t amount, float time) {
    coins = amount;
    engine::Object& self = GetObject();
    self.SetActive(true);
    if (CoinsAni != nullptr) {
        CoinsAni->SetAnimation("animation", true);
    }
    CoinsAniManager::LaunchIcon(self, parent, {0, 0, 0}, counter);
    // Handles are passed because the routine runs on another object and may go on after the coin
    // or the counter is gone.
    host.StartRoutine(Flight(engine::Handle<CoinsAniItem>(this), counter.GetHandle(), time));
}

engine::Routine CoinsAniItem::Flight(engine::Handle<CoinsAniItem> self,
                                     engine::Handle<engine::Object> counter, float time) {
    co_await engine::WaitForSeconds{kPauseSeconds};
    if (!self || !counter) {
        co_return;
    }
    engine::Object& coin = self->GetObject();
    // LaunchIcon has put the coin under the counter's parent, so both local positions are in the
    // same space and can form one path.
    const auto path =
        PlayUtils::GetQuadPath(coin.LocalPosition(), counter->LocalPosition(), kPathOffset);
    engine::tween::MoveLocalPath(coin, std::vector<engine::Vec3>(path.begin(), path.end()), time,
                                 engine::PathType::CatmullRom)
        .OnComplete([self] {
            if (!self) {
                return;
            }
            engine::Object& arrived = self->GetObject();
            arrived.SetLocalPosition({0, 0, 0});
            arrived.SetActive(false);
            if (CoinsAniManager::Instance != nullptr) {
                CoinsAniManager::Instance->SetCoinsParameter(true, self->coins);
            }
        });
}
