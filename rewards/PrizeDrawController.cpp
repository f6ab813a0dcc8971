#include "rewards/PrizeDrawController.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/io/Prefs.h"

namespace {

float NowUnixSeconds() {
    const engine::Scene* scene = engine::Scene::Current();
    const engine::Clock& clock =
        scene != nullptr ? scene->GetClock() : engine::SystemClock::Shared();
    return static_cast<float>(clock.UnixSeconds());
}

}  // namespace

PrizeDrawController& PrizeDrawController::Instance() {
    static PrizeDrawController instance;
    return instance;
}

float PrizeDrawController::getFingerDiscountRatio() const {
    const auto& prefs = engine::Prefs();
    const float start = prefs.GetFloat(PrefKey_FingerDiscountTime, 0.0F);
    if (std::fabs(start) <= 0.1F) {
        return 1.0F;
    }
    const float elapsed = NowUnixSeconds() - start;
    const auto duration = static_cast<float>(prefs.GetInt(PrefKey_FingerDiscountDuration, 0));
    if (elapsed < duration && elapsed > 0.0F) {
        return prefs.GetFloat(PrefKey_FingerDiscountRatio, 1.0F);
    }
    return 1.0F;
}
