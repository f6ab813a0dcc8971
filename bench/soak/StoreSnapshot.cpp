#include "bench/soak/StoreSnapshot.h"

#include "engine/core/Context.h"
#include "engine/io/Files.h"
#include "engine/io/Prefs.h"
#include "engine/io/SqlitePrefStore.h"
#include "puzzle/BackpackManager.h"
#include "puzzle/ExtraWordStore.h"
#include "puzzle/GameLevelController.h"
#include "puzzle/JsonManager.h"
#include "puzzle/LevelProgress.h"
#include "puzzle/ProtectedPrefs.h"

namespace {

namespace fs = std::filesystem;

bool SetAsideIn(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

StoreSnapshot StoreSnapshot::Read(const fs::path& dataDir, const fs::path& scratch) {
    StoreSnapshot saved;
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    const std::string name = engine::kPrefsFileName;
    for (const char* side : {"", "-wal", "-shm"}) {
        std::error_code ignored;
        fs::copy_file(dataDir / (name + side), scratch / (name + side), ignored);
    }
    if (!fs::exists(scratch / name)) {
        saved.problem = "no store file";
        return saved;
    }
    engine::Context::Current().Reset();
    engine::SetDataFolder(scratch);
    std::string error;
    auto store = engine::SqlitePrefStore::Open(
        scratch / name, engine::SqlitePrefStore::kDefaultBusyTimeout, &error);
    if (!store || SetAsideIn(scratch)) {
        saved.problem = store ? "the store was set aside as unreadable" : error;
        return saved;
    }
    engine::ScopedPrefStore installed(std::move(store));
    saved.opened = true;
    saved.language = JsonManager::GetLanguageIndex();
    saved.current = GameLevelController::getCurLevel(false);
    saved.max = GameLevelController::getMaxLevel();
    const BackpackManager& backpack = BackpackManager::Instance();
    saved.coins = backpack.GetItemNum(BackpackManager::ItemType::Coins);
    saved.flowers = backpack.GetItemNum(BackpackManager::ItemType::GoldFlower);
    saved.fingers = backpack.GetItemNum(BackpackManager::ItemType::Finger);
    const GameLevelController& session = GameLevelController::Instance();
    const ProtectedPrefs& prefs = ProtectedPrefs::Instance();
    saved.shown = prefs.GetStringArray(session.GetLevelShowProgressKey(saved.current, ""));
    saved.info =
        prefs.GetString(session.GetLevelShowProgressKey(saved.current, LevelProgress::kInfoSuffix));
    saved.cross = prefs.GetString(
        session.GetLevelShowProgressKey(saved.current, LevelProgress::kCrossSuffix));
    saved.extras = prefs.GetStringArray(ExtraWordStore::Key(false, saved.current));
    engine::Context::Current().Reset();
    return saved;
}
