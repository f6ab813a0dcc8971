/*
 * Stores the first start's date under one preference key; a value already there is left untouched.
 */
#include "shell/DailyLoginController.h"

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/io/Prefs.h"

void DailyLoginController::init() {
    auto& prefs = engine::Prefs();
    if (!prefs.GetString(PrefKey_FirstLoginDate).empty()) {
        return;
    }
    const engine::Scene* scene = engine::Scene::Current();
    // A running scene's clock takes precedence, so the stored day agrees with the scene's time.
    const engine::Clock& clock =
        scene != nullptr ? scene->GetClock() : engine::SystemClock::Shared();
    engine::CalendarTime today = clock.Local();
    today.hour = 0;
    today.minute = 0;
    today.second = 0;
    prefs.SetString(PrefKey_FirstLoginDate, today.Format());
}
