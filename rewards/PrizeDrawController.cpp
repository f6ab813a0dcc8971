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

// The stored ratio while its window runs, else 1.
float DiscountRatio(const char* timeKey, const char* durationKey, const char* ratioKey) {
    const auto& prefs = engine::Prefs();
    const float start = prefs.GetFloat(timeKey, 0.0F);
    if (std::fabs(start) <= 0.1F) {
        return 1.0F;
    }
    const float elapsed = NowUnixSeconds() - start;
    const auto duration = static_cast<float>(prefs.GetInt(durationKey, 0));
    if (elapsed < duration && elapsed > 0.0F) {
        return prefs.GetFloat(ratioKey, 1.0F);
    }
    return 1.0F;
}

}  // namespace

PrizeDrawController& PrizeDrawController::Instance() {
    static PrizeDrawController instance;
    return instance;
}

float PrizeDrawController::getFingerDiscountRatio() const {
    return DiscountRatio(PrefKey_FingerDiscountTime, PrefKey_FingerDiscountDuration,
                         PrefKey_FingerDiscountRatio);
}

float PrizeDrawController::getHintDiscountRatio() const {
    return DiscountRatio(PrefKey_HintDiscountTime, PrefKey_HintDiscountDuration,
                         PrefKey_HintDiscountRatio);
}
