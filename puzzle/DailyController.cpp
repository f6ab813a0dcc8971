/*
 * Turns the current local date into the texts and preference keys of the daily puzzle and decides
 * whether it is offered. The finished flag, the level counter and the progress key end in the
 * language index, so each language keeps its own daily state. Whether a daily level exists is
 * asked of DictionaryManager, which in turn looks it up by getTodayDateString.
 */
#include "puzzle/DailyController.h"

#include <cstdio>

#include "engine/core/Scene.h"
#include "engine/io/Prefs.h"
#include "puzzle/DictionaryManager.h"
#include "puzzle/GameLevelController.h"
#include "puzzle/JsonManager.h"

namespace {

// Falls back to the system clock while no scene is current, so dates can be asked for before the
// first scene.
const engine::Clock& Now() {
    const engine::Scene* scene = engine::Scene::Current();
    return scene != nullptr ? scene->GetClock() : engine::SystemClock::Shared();
}

}  // namespace

std::string DailyController::FinishedKey(const engine::CalendarTime& date) {
    char text[32];
    // The time part is fixed text, so any hour of one day gives the same key.
    std::snprintf(text, sizeof text, "%02d/%02d/%04d 00:00:00", date.month, date.day, date.year);
    return std::string(text) + FinishedSuffix + std::to_string(JsonManager::GetLanguageIndex());
}

engine::CalendarTime DailyController::Today() {
    return Now().Local();
}

std::string DailyController::getTodayDateString() {
    const engine::CalendarTime today = Today();
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", today.year, today.month, today.day);
    return text;
}

std::int32_t DailyController::getStartLevel() {
    const auto& config = JsonManager::Instance().adsConfigure;
    if (config && config->dailyConfig.startLevel > 0) {
        return config->dailyConfig.startLevel;
    }
    return DEFAULT_START_LEVEL;
}

bool DailyController::isDailyEnable() {
    // The level is compared first, so players below the start level do not trigger LoadDailyData,
    // which may build tables and replace the published ones.
    return GameLevelController::getMaxLevel() >= getStartLevel() &&
           DictionaryManager::Instance().LoadDailyData().has_value();
}

bool DailyController::isTodayAvailable() {
    return DictionaryManager::Instance().LoadDailyData().has_value() && !isDateFinished(Today());
}

void DailyController::setFinishDate(const engine::CalendarTime& date) {
    engine::Prefs().SetInt(FinishedKey(date), 1);
}

bool DailyController::isDateFinished(const engine::CalendarTime& date) {
    // A day without a stored flag reads as 0, not finished.
    return engine::Prefs().GetInt(FinishedKey(date), 0) > 0;
}

std::int32_t DailyController::getCurrentDailyLevel() {
    // -1 means no counter has been stored for this language.
    return engine::Prefs().GetInt(
        PrefKey_CurrentDailyLevel + std::to_string(JsonManager::GetLanguageIndex()), -1);
}

void DailyController::saveCurrentDailyLevel(std::int32_t n) {
    engine::Prefs().SetInt(
        PrefKey_CurrentDailyLevel + std::to_string(JsonManager::GetLanguageIndex()), n);
}

std::string DailyController::getPrefKey_ShownProgress() {
    // With language index 22, 5 March 2018 gives "PrefKey_ShownProgress_2018-03-05_22"; the next
    // day gives a new key, so progress starts afresh.
    return std::string(PrefKey_ShownProgress) + "_" + getTodayDateString() + "_" +
           std::to_string(JsonManager::GetLanguageIndex());
}
