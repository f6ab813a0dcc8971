/*
 * Builds one record key per level and language, and reads, writes or deletes the list under it as
 * a whole. Load, Store and Clear all get the key from KeyOf, so they address the same record. Add
 * and IsFound work only on the caller's list; a new word is kept once the caller passes that list
 * to Store.
 */
#include "puzzle/ExtraWordStore.h"

#include <algorithm>

#include "puzzle/DailyController.h"
#include "puzzle/GameLevelController.h"
#include "puzzle/JsonManager.h"
#include "puzzle/ProtectedPrefs.h"

std::string ExtraWordStore::Key(bool isDaily, std::int32_t level) {
    const std::string language = std::to_string(JsonManager::GetLanguageIndex());
    if (isDaily) {
        return std::string(PrefKey_DailyExtraWord) + "_" + DailyController::getTodayDateString() +
               "_" + language;
    }
    return std::string(PrefKey_ExtraWord) + "_" + std::to_string(level) + "_" + language;
}

// The number comes from the session's counter, not from level.level, so a list must be stored or
// cleared before the counter advances.
std::string ExtraWordStore::KeyOf(const GameLevel& level) {
    return Key(level.bDailyPuzzle, GameLevelController::getCurLevel(level.bDailyPuzzle));
}

std::vector<std::string> ExtraWordStore::Load(const GameLevel& level) {
    return ProtectedPrefs::Instance().GetStringArray(KeyOf(level));
}

void ExtraWordStore::Store(const GameLevel& level, const std::vector<std::string>& found) {
    ProtectedPrefs& prefs = ProtectedPrefs::Instance();
    if (prefs.SetStringArray(KeyOf(level), found)) {
        prefs.Save();
    }
}

void ExtraWordStore::Clear(const GameLevel& level) {
    ProtectedPrefs& prefs = ProtectedPrefs::Instance();
    prefs.DeleteKey(KeyOf(level));
    prefs.Save();
}

// Compares exactly, case included, so callers must keep to one spelling.
bool ExtraWordStore::IsFound(const std::vector<std::string>& found, const std::string& word) {
    return std::find(found.begin(), found.end(), word) != found.end();
}

bool ExtraWordStore::Add(std::vector<std::string>& found, const std::string& word) {
    if (IsFound(found, word)) {
        return false;
    }
    found.push_back(word);
    return true;
}

std::size_t ExtraWordStore::PaidCount(const std::vector<std::string>& found, bool isOldLevel) {
    return isOldLevel ? 0 : found.size();
}
