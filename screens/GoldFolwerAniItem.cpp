/*
 * Places a pooled flower through LaunchIcon, then tweens it along a five-point curve to the
 * counter; the amount waits in coins until the completion callback credits it.
 */
#include "screens/GoldFolwerAniItem.h"

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "screens/CoinsAniManager.h"
#include "screens/PlayUtils.h"

void GoldFolwerAniItem::Fly(engine::Object& parent, engine::Object& counter, std::int64_t amount,
                            float time) {
    coins = amount;
    engine::Object& self = GetObject();
    CoinsAniManager::LaunchIcon(self, parent, {0, 0, 0}, counter);
    // Both ends are local positions, so they have to be measured in the same parent space for the
    // flower to land on the counter.
    const auto path =
        PlayUtils::GetQuadPath(self.LocalPosition(), counter.LocalPosition(), kPathOffset);
    engine::tween::MoveLocalPath(self, std::vector<engine::Vec3>(path.begin(), path.end()), time,
                                 engine::PathType::CatmullRom)
        .OnComplete([item = engine::Handle<GoldFolwerAniItem>(this)] {
            // The item can be destroyed while in flight; the handle is then empty and nothing is
            // credited.
            if (!item) {
                return;
            }
            engine::Object& arrived = item->GetObject();
            arrived.SetLocalPosition({0, 0, 0});
            arrived.SetActive(false);
            // By now the object is reset and hidden for reuse, so that happens even when no
            // manager is there to take the amount.
            if (CoinsAniManager::Instance != nullptr) {
                CoinsAniManager::Instance->SetGoldFlowerParameter(true, item->coins);
            }
        });
}
