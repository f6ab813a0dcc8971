/*
 * Moves reward icons to a counter and gathers the amounts in two pending totals, one for coins and
 * one for flowers. Flights and the particle burst add to a total and raise its flag; Update sees
 * the flag and starts CountUp, which pays the total out in steps. A flight that cannot be shown
 * adds its amount straight away, so the reward still takes the same route to the wallet. Straight
 * and extra-word flights share the CoinsTF icons, and the curved coin and flower flights share one
 * running pool index.
 */
#include "screens/CoinsAniManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "puzzle/BackpackManager.h"
#include "puzzle/CurrencyController.h"
#include "screens/CoinsAniItem.h"
#include "screens/GoldFolwerAniItem.h"
#include "screens/ParticleSystemMove.h"
#include "screens/UIManager.h"

namespace {

float GameNow(const engine::Component& component) {
    return static_cast<float>(component.GetScene().GetTime().GameTime());
}

engine::Object& FlightHost(engine::Object& fallback) {
    return UIManager::instance != nullptr ? UIManager::instance->GetObject() : fallback;
}

}  // namespace

// The first manager keeps the registration; a second one neither takes it over nor clears it when
// destroyed.
CoinsAniManager::CoinsAniManager() {
    if (Instance == nullptr) {
        Instance = this;
    }
}

CoinsAniManager::~CoinsAniManager() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

engine::Object* CoinsAniManager::CoinCounter() const {
    return CoinsIcon;
}

engine::Object* CoinsAniManager::FlowerCounter() const {
    return GoldFlowerIcon;
}

void CoinsAniManager::PlayCoinsEct(std::int64_t amount) {
    engine::log::Debug("PlayCoinsEct {}", amount);
    if (amount <= 0) {
        return;
    }
    PlayCoinsFlyInAnimate = true;
    CoinsAdd += amount;
    // The time mark holds the count-up back for more than a second while the burst plays. Flights
    // do not set it, so their coins are counted from the next Update unless a burst has just
    // begun.
    CoinsAnimatePlayLastTime = GameNow(*this);
    if (CoinsParticle != nullptr) {
        CoinsParticle->GetObject().SetActive(true);
        CoinsParticle->Play(&GetObject(), CoinCounter(), kBurstSound);
    }
}

// The icon is first placed in the space of the reward's parent, then moved under the counter's
// parent without shifting on screen. After that its local position can be compared with the
// counter's, which the flights rely on.
void CoinsAniManager::LaunchIcon(engine::Object& icon, engine::Object& parent, engine::Vec3 pos,
                                 engine::Object& counter) {
    icon.SetActive(true);
    icon.SetParent(&parent, false);
    icon.SetLocalPosition(pos);
    icon.SetLocalScale(1.0f);
    icon.SetLocalRotation(0.0f);
    icon.SetParent(counter.Parent(), true);
}

void CoinsAniManager::FlyIcon(engine::Object& icon, engine::Object& parent, engine::Vec3 pos,
                              engine::Object& counter) {
    LaunchIcon(icon, parent, pos, counter);
    KeepFlightLayer(icon);
}

void CoinsAniManager::KeepFlightLayer(engine::Object& icon) const {
    const auto* flights = GetObject().GetComponent<engine::SortingOverride>();
    if (flights == nullptr) {
        return;
    }
    auto* own = icon.GetComponent<engine::SortingOverride>();
    // The override is added on an icon's first flight and reused later. If the manager has none
    // itself, the icon is left as it is.
    if (own == nullptr) {
        own = &icon.AddComponent<engine::SortingOverride>();
    }
    own->Set(flights->Layer(), flights->Order());
}

void CoinsAniManager::PlayCoinsAni_Pos(engine::Object* parent, engine::Vec3 pos, float time,
                                       int AddNum, int IconShowNum) {
    if (parent != nullptr) {
        StartRoutine(StraightFlight(parent, pos, time, AddNum, IconShowNum));
    }
}

engine::Routine CoinsAniManager::StraightFlight(engine::Object* parent, engine::Vec3 pos,
                                                float time, int AddNum, int IconShowNum) {
    CoinsIconIndex = 0;
    coins = AddNum;
    // The smallest limit wins: 8 icons asked for with 3 in the pool gives 3.
    const int n = std::min({kMaxStraightIcons, IconShowNum, static_cast<int>(CoinsTF.size())});
    // Icons sent to a counter no screen shows would never land, and the
    // coins they carry would be lost.
    const engine::Object* shown = CoinCounter();
    if (n <= 0 || shown == nullptr || !shown->ActiveInHierarchy()) {
        engine::log::Debug("coin flight not shown; {} coins credited at once", AddNum);
        SetCoinsParameter(true, AddNum);
        co_return;
    }
    engine::Handle<engine::Object> from = parent->GetHandle();
    for (int i = 0; i < n; ++i) {
        engine::Object* counter = CoinCounter();
        if (!from || counter == nullptr) {
            // At i == 0 no icon has left, so the amount is credited here. Later the first icon
            // already carries the whole amount, and crediting again would pay twice.
            if (i == 0) {
                SetCoinsParameter(true, AddNum);
            }
            co_return;
        }
        engine::Object& icon = *CoinsTF[static_cast<std::size_t>(i)];
        FlyIcon(icon, *from, pos, *counter);
        engine::tween::MoveLocal(icon, counter->LocalPosition(), time).OnComplete([this, &icon] {
            icon.SetActive(false);
            icon.SetParent(&GetObject(), false);
            // The first icon to land brings the full amount and the others are for show: 30 coins
            // with 5 icons and a 0.8 s flight are credited at about 0.8 s, not 6 at a time.
            if (CoinsIconIndex++ == 0) {
                SetCoinsParameter(true, coins);
            }
        });
        co_await engine::WaitForSeconds{kIconGapSeconds};
    }
}

// With steps of 1 from the initial -1 the index runs 0 to 5, then 6 becomes 6 - 5 = 1. A large
// step can still end beyond the pool, since 5 is taken off just once, so callers check the range
// before using it.
int CoinsAniManager::NextPoolIndex(int IconShowNum) {
    int index = coinsNum + IconShowNum;
    if (index >= 6) {
        index -= 5;
    }
    coinsNum = index;
    return index;
}

void CoinsAniManager::PlayCoinsAni_Path(engine::Object* parent, engine::Vec3 /*pos*/, float time,
                                        int AddNum, int IconShowNum) {
    // The index advances before the checks, so it moves on even when the flight is not shown.
    const int index = NextPoolIndex(IconShowNum);
    engine::Object* counter = CoinCounter();
    if (parent == nullptr || counter == nullptr || index < 0 ||
        index >= static_cast<int>(CoinsAniitem.size())) {
        engine::log::Debug("coin flight not shown; {} coins credited at once", AddNum);
        SetCoinsParameter(true, AddNum);
        return;
    }
    KeepFlightLayer(CoinsAniitem[static_cast<std::size_t>(index)]->GetObject());
    CoinsAniitem[static_cast<std::size_t>(index)]->Fly(FlightHost(GetObject()), *parent, *counter,
                                                       AddNum, time);
}

// Works like PlayCoinsAni_Path but lands at the flower counter and falls back to the flower total.
void CoinsAniManager::PlayGoldFlowerAni(engine::Object* parent, engine::Vec3 /*pos*/, float time,
                                        int AddNum, int IconShowNum) {
    const int index = NextPoolIndex(IconShowNum);
    engine::Object* counter = FlowerCounter();
    if (parent == nullptr || counter == nullptr || index < 0 ||
        index >= static_cast<int>(GoldFlowerItem.size())) {
        engine::log::Debug("flower flight not shown; {} flowers credited at once", AddNum);
        SetGoldFlowerParameter(true, AddNum);
        return;
    }
    KeepFlightLayer(GoldFlowerItem[static_cast<std::size_t>(index)]->GetObject());
    GoldFlowerItem[static_cast<std::size_t>(index)]->Fly(*parent, *counter, AddNum, time);
}

void CoinsAniManager::PlayExtraWordAni(engine::Object* parent, engine::Vec3 pos, float /*time*/,
                                       int ExtraWordNum) {
    if (parent != nullptr) {
        StartRoutine(ExtraWordFlight(parent, pos, ExtraWordNum));
    }
}

engine::Routine CoinsAniManager::ExtraWordFlight(engine::Object* parent, engine::Vec3 pos,
                                                 int ExtraWordNum) {
    ExtraWordIconIndex = 0;
    ExtraWord_Num = ExtraWordNum;
    count = std::min({ExtraWordNum, kMaxStraightIcons, static_cast<int>(CoinsTF.size())});
    // Paid for every word, though at most 5 icons fly: 7 words at 2 coins each give 14 coins with
    // 5 icons.
    const std::int64_t reward =
        static_cast<std::int64_t>(ExtraWordNum) * CurrencyController::getCoinsEachExtraWord();
    engine::Handle<engine::Object> from = parent->GetHandle();
    for (int i = 0; i < count; ++i) {
        engine::Object* counter = CoinCounter();
        if (!from || counter == nullptr) {
            // The words were found: without a flight they are paid at once.
            engine::log::Debug("extra-word flight not shown; {} coins credited at once", reward);
            // The reward rides on the last icon, which has not been launched if the loop is still
            // here, so this pays it once. Icons already on their way land without crediting.
            SetCoinsParameter(true, reward);
            co_return;
        }
        engine::Object& icon = *CoinsTF[static_cast<std::size_t>(i)];
        FlyIcon(icon, *from, pos, *counter);
        const engine::Vec3 s = icon.LocalPosition();
        const engine::Vec3 t = counter->LocalPosition();
        // The middle point lies at or left of x = 0 and 50 below the counter, which bends the
        // path: from x = 100 to a counter at (300, 400) it is (-200, 350).
        const engine::Vec3 middle{-std::fabs(s.x + t.x) * 0.5f, t.y - 50.0f, 0.0f};
        engine::tween::MoveLocalPath(icon, {s, middle, t}, kExtraWordFlightSeconds)
            .OnComplete([this, &icon, i, reward] {
                icon.SetActive(false);
                icon.SetParent(&GetObject(), false);
                ++ExtraWordIconIndex;
                // Icons start 0.1 s apart with equal flight times, so the highest index lands
                // last. With 3 icons the one with i == 2 brings the reward.
                if (i == count - 1) {
                    SetCoinsParameter(true, reward);
                }
            });
        co_await engine::WaitForSeconds{kIconGapSeconds};
    }
    // With no icons the loop body never ran, so nothing has been paid yet.
    if (count <= 0 && reward > 0) {
        engine::log::Debug("no icons for the extra-word flight; {} coins credited at once", reward);
        SetCoinsParameter(true, reward);
    }
}

// Amounts add up until a count-up takes them, so several arrivals close together can be paid by
// one.
void CoinsAniManager::SetCoinsParameter(bool due, std::int64_t amount) {
    PlayCoinsFlyInAnimate = due;
    CoinsAdd += amount;
}

void CoinsAniManager::SetGoldFlowerParameter(bool due, std::int64_t amount) {
    PlayGoldFlowerFlyInAnimate = due;
    NumAdd += amount;
}

void CoinsAniManager::Update(float /*deltaTime*/) {
    const float now = GameNow(*this);
    if (PlayCoinsFlyInAnimate && now - CoinsAnimatePlayLastTime > kCountUpDelay) {
        // Lowered before the routine starts; otherwise every following frame would start another
        // count-up.
        PlayCoinsFlyInAnimate = false;
        StartRoutine(CountUp(false));
    }
    if (PlayGoldFlowerFlyInAnimate && now - GoldFlowerAnimatePlayLastTime > kCountUpDelay) {
        PlayGoldFlowerFlyInAnimate = false;
        StartRoutine(CountUp(true));
    }
}

// Up to 20 the steps are single units, so 12 gives 12 steps of 1. Above that there are 20 equal
// steps rounded down: 47 gives 20 steps of 2, and the 7 left over are for the caller to credit.
// Nothing pending gives no steps.
std::vector<std::int64_t> CoinsAniManager::CountUpSteps(std::int64_t pending) {
    if (pending <= 0) {
        return {};
    }
    if (pending <= kCountUpSteps) {
        return std::vector<std::int64_t>(static_cast<std::size_t>(pending), 1);
    }
    return std::vector<std::int64_t>(kCountUpSteps, pending / kCountUpSteps);
}

void CoinsAniManager::SetCounterAnimators(bool flowers, bool on) {
    engine::Object* icon = flowers ? GoldFlowerIcon : CoinsIcon;
    engine::Animator* iconAnimator =
        icon != nullptr ? icon->GetComponent<engine::Animator>() : nullptr;
    // Either animator may be missing, as when no screen has lent its counter; the other is still
    // switched.
    for (engine::Animator* animator : {iconAnimator, flowers ? GoldFlowerTextAni : CoinsTextAin}) {
        if (animator != nullptr) {
            animator->SetEnabled(on);
        }
    }
}

engine::Routine CoinsAniManager::CountUp(bool flowers) {
    auto credit = [flowers](std::int64_t amount) {
        if (flowers) {
            BackpackManager::Instance().AddItem(BackpackManager::ItemType::GoldFlower,
                                                static_cast<std::int32_t>(amount));
        } else {
            CurrencyController::increaseCoins(static_cast<std::int32_t>(amount));
        }
    };
    // A reference to the member, not a copy, so amounts that arrive during the waits are seen here
    // too.
    std::int64_t& pending = flowers ? NumAdd : CoinsAdd;
    SetCounterAnimators(flowers, true);
    for (const std::int64_t step : CountUpSteps(pending)) {
        credit(step);
        // Taken off in the same stretch as the credit, before the wait, so the total always shows
        // what is still owed.
        pending -= step;
        co_await waitForSeconds;
    }
    // Pays the rounding remainder together with whatever arrived after the steps were worked out:
    // 47 leaves 7, and 10 more arriving meanwhile make it 17.
    if (pending != 0) {
        credit(pending);
        pending = 0;
    }
    SetCounterAnimators(flowers, false);
    // The burst belongs to the coins, so a flower count-up leaves it alone.
    if (!flowers && CoinsParticle != nullptr) {
        CoinsParticle->GetObject().SetActive(false);
    }
}
