#include "puzzle/PrizeDrawController.h"

#include <chrono>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Context.h"
#include "engine/core/Scene.h"
#include "engine/io/Prefs.h"

namespace {

// Whole seconds, in double precision: a 32-bit float of today's Unix time
// steps by 128 s, which would hold a fresh discount at full price for minutes.
double NowUnixSeconds() {
    const engine::Scene* scene = engine::Scene::Current();
    const engine::Clock& clock =
        scene != nullptr ? scene->GetClock() : engine::SystemClock::Shared();
    return static_cast<double>(clock.UnixSeconds());
}

// The stored start is a 32-bit float; rounding it down keeps a discount
// granted now from reading as one that starts in the future.
float StartNotAfter(double now) {
    const auto start = static_cast<float>(now);
    return static_cast<double>(start) > now ? std::nextafter(start, 0.0F) : start;
}

// The stored ratio while its window runs, else 1.
float DiscountRatio(const char* timeKey, const char* durationKey, const char* ratioKey) {
    const auto& prefs = engine::Prefs();
    const float start = prefs.GetFloat(timeKey, 0.0F);
    if (std::fabs(start) <= 0.1F) {
        return 1.0F;
    }
    const double elapsed = NowUnixSeconds() - static_cast<double>(start);
    const auto duration = static_cast<double>(prefs.GetInt(durationKey, 0));
    // The moment of the grant already counts as inside the window.
    if (elapsed < duration && elapsed >= 0.0) {
        return prefs.GetFloat(ratioKey, 1.0F);
    }
    return 1.0F;
}

}  // namespace

PrizeDrawController& PrizeDrawController::Instance() {
    return engine::Context::Current().Get<PrizeDrawController>();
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
    const auto duration = static_cast<double>(prefs.GetInt(PrefKey_HintDiscountDuration, 0));
    return duration > 0.0 && std::fabs(start) > 0.1F &&
           NowUnixSeconds() < static_cast<double>(start) + duration;
}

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

void PrizeDrawController::setHintDiscount(std::int32_t duration, float ratio) {
    auto& prefs = engine::Prefs();
    prefs.SetFloat(PrefKey_HintDiscountTime, StartNotAfter(NowUnixSeconds()));
    prefs.SetFloat(PrefKey_HintDiscountRatio, ratio);
    prefs.SetInt(PrefKey_HintDiscountDuration, duration);
    prefs.Save();
}
