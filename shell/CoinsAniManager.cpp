/*
 * Flies a pooled coin or gold flower from the object that earned it to its counter icon; on
 * landing it adds the amount to a pending total and raises a flag for the count-up. Both kinds
 * take their pool index from the one counter in NextIndex. A coin goes through a routine that
 * waits before flying, a flower sets off at once, and both end in FlyTo, whose callback books the
 * amount. The counter icon must be set before a flight is asked for, or the request is dropped.
 */
#include "shell/CoinsAniManager.h"

#include "board/PlayUtils.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ClipPlayer.h"
#include "shell/CoinsAniItem.h"
#include "shell/GoldFolwerAniItem.h"
#include "shell/UIManager.h"

namespace {

constexpr float kPathBend = 0.15f;

// Flies `item` from where it is to the counter's place along a curve.
void FlyTo(engine::Object& item, engine::Object& counter, float time,
           std::function<void()> arrive) {
    // Both ends are local positions, so the item must already hang under the counter's parent; the
    // callers reparent it before coming here.
    const engine::Vec3 start = item.LocalPosition();
    const auto path = PlayUtils::GetQuadPath(start, counter.LocalPosition(), kPathBend);
    engine::tween::MoveLocalPath(item, {path.begin(), path.end()}, time,
                                 engine::PathType::CatmullRom)
        .OnComplete(std::move(arrive));
}

}  // namespace

CoinsAniManager::CoinsAniManager() {
    if (!Instance) {
        Instance = this;
    }
}

CoinsAniManager::~CoinsAniManager() {
    // A later manager does not take an occupied slot, so its end must not clear the first one's.
    if (Instance == this) {
        Instance = nullptr;
    }
}

// With IconShowNum 1 the index runs from the initial -1 through 0 to 5, then 6 wraps to 1. The
// counter moves on even when the caller then drops the flight.
int CoinsAniManager::NextIndex(int IconShowNum) {
    int index = coinsNum + IconShowNum;
    if (index >= 6) {
        index -= 5;
    }
    coinsNum = index;
    return index;
}

engine::Object& CoinsAniManager::FlightHost() {
    return UIManager::instance ? UIManager::instance->GetObject() : GetObject();
}

void CoinsAniManager::PlayCoinsAni_Path(engine::Object* parent, engine::Vec3 pos, float time,
                                        int AddNum, int IconShowNum) {
    const int index = NextIndex(IconShowNum);
    if (!parent || !CoinsIcon || index < 0 || index >= static_cast<int>(CoinsAniitem.size())) {
        return;
    }
    CoinsAniItem* item = CoinsAniitem[static_cast<std::size_t>(index)];
    item->GetObject().SetActive(true);
    FlightHost().StartRoutine(CoinFlight(item, pos, time, AddNum, parent));
}

engine::Routine CoinsAniManager::CoinFlight(CoinsAniItem* item, engine::Vec3 /*pos*/, float time,
                                            int AddNum, engine::Object* parent) {
    engine::Object& o = item->GetObject();
    item->coins = AddNum;
    if (item->CoinsAni) {
        item->CoinsAni->SetAnimation("animation", true);
    }
    o.SetParent(parent, false);
    o.SetLocalPosition({0, 0, 0});
    o.SetParent(CoinsIcon->Parent(), true);
    co_await engine::WaitForSeconds{0.5f};
    // The flight may outlast the item or the manager, so the callback holds handles and gives up
    // if either is gone.
    engine::Handle<CoinsAniManager> self(this);
    engine::Handle<CoinsAniItem> flying(item);
    FlyTo(o, *CoinsIcon, time, [self, flying] {
        CoinsAniItem* arrived = flying.Get();
        CoinsAniManager* manager = self.Get();
        if (!arrived || !manager) {
            return;
        }
        arrived->GetObject().SetLocalPosition({0, 0, 0});
        arrived->GetObject().SetActive(false);
        manager->PlayCoinsFlyInAnimate = true;
        // Amounts add up until they are collected: two coins of 15 landing one after the other add
        // 30.
        manager->CoinsAdd += arrived->coins;
    });
}

void CoinsAniManager::PlayGoldFlowerAni(engine::Object* parent, engine::Vec3 /*pos*/, float time,
                                        int AddNum, int IconShowNum) {
    const int index = NextIndex(IconShowNum);
    if (!parent || !GoldFlowerIcon || index < 0 ||
        index >= static_cast<int>(GoldFlowerItem.size())) {
        return;
    }
    GoldFolwerAniItem* item = GoldFlowerItem[static_cast<std::size_t>(index)];
    engine::Object& o = item->GetObject();
    o.SetActive(true);
    item->coins = AddNum;
    o.SetParent(parent, false);
    o.SetLocalPosition({0, 0, 0});
    o.SetParent(GoldFlowerIcon->Parent(), true);
    engine::Handle<CoinsAniManager> self(this);
    engine::Handle<GoldFolwerAniItem> flying(item);
    FlyTo(o, *GoldFlowerIcon, time, [self, flying] {
        GoldFolwerAniItem* arrived = flying.Get();
        CoinsAniManager* manager = self.Get();
        if (!arrived || !manager) {
            return;
        }
        arrived->GetObject().SetLocalPosition({0, 0, 0});
        arrived->GetObject().SetActive(false);
        manager->SetGoldFlowerParameter(true, arrived->coins);
    });
}

void CoinsAniManager::SetGoldFlowerParameter(bool due, std::int64_t amount) {
    PlayGoldFlowerFlyInAnimate = due;
    // The flag is overwritten while the amount accumulates, so a call with false still adds its
    // amount.
    NumAdd += amount;
}
