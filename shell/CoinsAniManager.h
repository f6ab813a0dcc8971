// Reward flights from where a reward was earned to its counter. So far only
// the two curved flights the board starts: a coin from a silver cell and a
// gold flower from a gold cell. An arriving flight adds its amount to the
// pending count-up (CoinsAdd, NumAdd) and marks the count-up due; the
// count-up that credits the wallet and backpack comes with the wallet.
//
//     CoinsAniManager::Instance->PlayCoinsAni_Path(&cell, {0, 0, 0}, 0.6f, 15, 1);
//
// The first created manager becomes Instance. Flying items are owned by the
// manager's object; flights run on the screen manager's object. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

namespace engine {
class Object;
}

class CoinsAniItem;
class GoldFolwerAniItem;

class CoinsAniManager : public engine::Component {
public:
    static constexpr int curvedItems = 6;
    inline static CoinsAniManager* Instance = nullptr;

    // The counters the flights land on (their icons, lent by the screen shown).
    engine::Object* CoinsIcon = nullptr;
    engine::Object* GoldFlowerIcon = nullptr;
    std::vector<CoinsAniItem*> CoinsAniitem;
    std::vector<GoldFolwerAniItem*> GoldFlowerItem;
    int coinsNum = -1;
    std::int64_t CoinsAdd = 0;
    std::int64_t NumAdd = 0;
    bool PlayCoinsFlyInAnimate = false;
    bool PlayGoldFlowerFlyInAnimate = false;

    CoinsAniManager();
    ~CoinsAniManager() override;

    void PlayCoinsAni_Path(engine::Object* parent, engine::Vec3 pos, float time, int AddNum,
                           int IconShowNum);
    void PlayGoldFlowerAni(engine::Object* parent, engine::Vec3 pos, float time, int AddNum,
                           int IconShowNum);
    void SetGoldFlowerParameter(bool due, std::int64_t amount);

private:
    int NextIndex(int IconShowNum);
    engine::Object& FlightHost();
    engine::Routine CoinFlight(CoinsAniItem* item, engine::Vec3 pos, float time, int AddNum,
                               engine::Object* parent);
};
