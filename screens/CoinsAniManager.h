// Flies coin and gold-flower icons from where a reward was earned to the
// counter of the screen shown, and only then credits the reward, counting
// the wallet up in small steps (at most 20 of 0.04 s, the rest at once).
//
//   CoinsAniManager::Instance->PlayCoinsAni_Path(&cell, {0, 0, 0}, 0.8f, 3, 1);
//   CoinsAniManager::Instance->PlayCoinsEct(100);
//
// Screens lend their counters (CoinsIcon and friends) when they show. The
// manager's object owns the icon pools and the particle burst; flights that
// must outlive a popup run on the screen manager's object. Registers itself
// as CoinsAniManager::Instance when none is. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstanceRef.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animator;
class Object;
}  // namespace engine
class CoinsAniItem;
class GoldFolwerAniItem;
class ParticleSystemMove;

class CoinsAniManager : public engine::Component {
public:
    static constexpr int kMaxStraightIcons = 5;
    static constexpr int kCountUpSteps = 20;
    static constexpr float kCountUpDelay = 1.0f;
    static constexpr float kIconGapSeconds = 0.1f;
    static constexpr float kExtraWordFlightSeconds = 0.5f;
    static constexpr int kBurstSound = 8;

    static constexpr int curvedItems = 6;
    // The first created manager; cleared when it goes.
    inline static constexpr engine::InstanceRef<CoinsAniManager> Instance{};

    CoinsAniManager();
    ~CoinsAniManager() override;

    // The counters' icons (their Animator bumps) and texts' animators, lent
    // by the screen shown.
    engine::Object* CoinsIcon = nullptr;
    engine::Animator* CoinsTextAin = nullptr;
    engine::Object* GoldFlowerIcon = nullptr;
    engine::Animator* GoldFlowerTextAni = nullptr;
    ParticleSystemMove* CoinsParticle = nullptr;
    std::vector<engine::Object*> CoinsTF;
    std::vector<CoinsAniItem*> CoinsAniitem;
    std::vector<GoldFolwerAniItem*> GoldFlowerItem;
    int coinsNum = -1;
    std::int64_t CoinsAdd = 0;
    std::int64_t NumAdd = 0;
    bool PlayCoinsFlyInAnimate = false;
    bool PlayGoldFlowerFlyInAnimate = false;
    float CoinsAnimatePlayLastTime = 0.0f;
    float GoldFlowerAnimatePlayLastTime = 0.0f;
    engine::WaitForSeconds waitForSeconds{0.04f};
    int CoinsIconIndex = 0;
    int ExtraWordIconIndex = 0;
    int coins = 0;
    int ExtraWord_Num = 0;
    int count = 0;

    void PlayCoinsEct(std::int64_t amount);
    void PlayCoinsAni_Pos(engine::Object* parent, engine::Vec3 pos, float time, int AddNum,
                          int IconShowNum);
    void PlayCoinsAni_Path(engine::Object* parent, engine::Vec3 pos, float time, int AddNum,
                           int IconShowNum);
    void PlayExtraWordAni(engine::Object* parent, engine::Vec3 pos, float time, int ExtraWordNum);
    void PlayGoldFlowerAni(engine::Object* parent, engine::Vec3 pos, float time, int AddNum,
                           int IconShowNum);

    // An arrival: marks the count-up due and adds to what waits to be credited.
    void SetCoinsParameter(bool due, std::int64_t amount);
    void SetGoldFlowerParameter(bool due, std::int64_t amount);

    // The running pool index for a step of IconShowNum icons.
    int NextPoolIndex(int IconShowNum);
    // The step sizes a count-up of `pending` credits before the remainder.
    static std::vector<std::int64_t> CountUpSteps(std::int64_t pending);
    // Shows a pooled icon at `pos` under `parent`, then moves it under the
    // counter's parent where it stays on screen. Its local scale and turn are
    // reset first: the last flight left them relative to another parent, and
    // reusing them would grow or shrink the icon on every flight.
    static void LaunchIcon(engine::Object& icon, engine::Object& parent, engine::Vec3 pos,
                           engine::Object& counter);

protected:
    void Update(float deltaTime) override;

private:
    engine::Object* CoinCounter() const;
    engine::Object* FlowerCounter() const;
    engine::Routine StraightFlight(engine::Object* parent, engine::Vec3 pos, float time, int AddNum,
                                   int IconShowNum);
    engine::Routine ExtraWordFlight(engine::Object* parent, engine::Vec3 pos, int ExtraWordNum);
    engine::Routine CountUp(bool flowers);
    void FlyIcon(engine::Object& icon, engine::Object& parent, engine::Vec3 pos,
                 engine::Object& counter);
    void SetCounterAnimators(bool flowers, bool on);
    // An icon moved under a counter's parent would draw with that screen,
    // behind any popup; it keeps the manager's own drawing layer instead.
    void KeepFlightLayer(engine::Object& icon) const;
};
