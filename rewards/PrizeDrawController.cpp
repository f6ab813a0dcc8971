/*
 * Answers whether the finger and hint discounts are running, from a start time, a duration in
 * seconds and a ratio read from the preference store. Nothing is written here: a window ends
 * simply because the clock passes it. Both ratio getters share DiscountRatio, and the hint window
 * can also be asked for as a yes or no and as an end time.
 */
#include "rewards/PrizeDrawController.h"

#include <chrono>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/io/Prefs.h"

namespace {

// The current scene's clock takes precedence, so discounts follow that clock; the system clock
// serves when there is no scene.
double NowUnixSeconds() {
    const engine::Scene* scene = engine::Scene::Current();
    const engine::Clock& clock =
        scene != nullptr ? scene->GetClock() : engine::SystemClock::Shared();
    return static_cast<double>(clock.UnixSeconds());
}

// The stored ratio while its window runs, else 1.
float DiscountRatio(const char* timeKey, const char* durationKey, const char* ratioKey) {
    const auto& prefs = engine::Prefs();
    const float start = prefs.GetFloat(timeKey, 0.0F);
    // A start at or near 0 means no discount was stored.
    if (std::fabs(start) <= 0.1F) {
        return 1.0F;
    }
    // A float holds today's Unix time only to 128 s: the elapsed time is
    // taken in double, or a discount would not start for up to two minutes.
    const double elapsed = NowUnixSeconds() - static_cast<double>(start);
    const auto duration = static_cast<double>(prefs.GetInt(durationKey, 0));
    // Both ends are excluded: with start 1000 and duration 600, second 1599 gets the stored ratio,
    // while 1000 and 1600 get 1.
    if (elapsed < duration && elapsed > 0.0) {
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

bool PrizeDrawController::isHintInDiscount() const {
    const auto& prefs = engine::Prefs();
    const float start = prefs.GetFloat(PrefKey_HintDiscountTime, 0.0F);
    const int duration = prefs.GetInt(PrefKey_HintDiscountDuration, 0);
    // The sum is taken in double, since a float would round the end time as coarsely as the start.
    return duration > 0 && std::fabs(start) > 0.1F &&
           NowUnixSeconds() < static_cast<double>(start) + static_cast<double>(duration);
}

// Returns a default WallTime when no start is stored; an end already past is returned as it is.
engine::WallTime PrizeDrawController::getHintDiscountEndTime() const {
    const auto& prefs = engine::Prefs();
    const float start = prefs.GetFloat(PrefKey_HintDiscountTime, 0.0F);
    if (start == 0.0F) {
        return engine::WallTime{};
    }
    const auto duration = prefs.GetInt(PrefKey_HintDiscountDuration, 0);
    const auto end = std::chrono::duration<double>(static_cast<double>(start) + duration);
    return engine::WallTime{std::chrono::duration_cast<engine::WallTime::duration>(end)};
}
