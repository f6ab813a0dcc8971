/*
 * Takes a reading in a fixed order: empty the scratch folder, copy the store there, open the copy,
 * install it as the process's preference store and let the game's classes read through it. A
 * failed copy or open returns early with problem filled in and opened still false. The stored
 * language is taken before it is overwritten, and the context is reset on both sides of the read.
 */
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

// Checks only the names directly inside folder, not those in subfolders.
bool SetAsideIn(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Copies the store and its side files; the reason when one that is there
// could not be copied (a side file that is absent is not a fault).
std::string CopyStore(const fs::path& dataDir, const fs::path& scratch) {
    const std::string name = engine::kPrefsFileName;
    if (!fs::exists(dataDir / name)) {
        return "no store file";
    }
    // The empty suffix is the database file itself. The -wal file can hold committed changes that
    // SQLite has not yet moved into the main file, so a copy without it could miss the latest
    // saves.
    for (const char* side : {"", "-wal", "-shm"}) {
        const fs::path from = dataDir / (name + side);
        std::error_code ec;
        if (fs::exists(from, ec) && !fs::copy_file(from, scratch / (name + side), ec)) {
            return "copying " + from.filename().string() + " failed: " + ec.message();
        }
    }
    return {};
}

// Needs the copied store to be installed already, since the managers are asked for their values
// without being told which store to use.
void ReadValues(StoreSnapshot& saved) {
    const GameLevelController& session = GameLevelController::Instance();
    const ProtectedPrefs& prefs = ProtectedPrefs::Instance();
    const BackpackManager& backpack = BackpackManager::Instance();
    // Read first, because the keys of the level's record below are built from this number.
    saved.current = GameLevelController::getCurLevel(false);
    saved.max = GameLevelController::getMaxLevel();
    saved.coins = backpack.GetItemNum(BackpackManager::ItemType::Coins);
    saved.flowers = backpack.GetItemNum(BackpackManager::ItemType::GoldFlower);
    saved.fingers = backpack.GetItemNum(BackpackManager::ItemType::Finger);
    saved.shown = prefs.GetStringArray(session.GetLevelShowProgressKey(saved.current, ""));
    saved.info =
        prefs.GetString(session.GetLevelShowProgressKey(saved.current, LevelProgress::kInfoSuffix));
    saved.cross = prefs.GetString(
        session.GetLevelShowProgressKey(saved.current, LevelProgress::kCrossSuffix));
    saved.extras = prefs.GetStringArray(ExtraWordStore::Key(false, saved.current));
}

std::string Join(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) {
        out += (out.empty() ? "" : ",") + item;
    }
    return out;
}

}  // namespace

StoreSnapshot StoreSnapshot::Read(const fs::path& dataDir, const fs::path& scratch,
                                  const std::string& language) {
    StoreSnapshot saved;
    // Leftovers from an earlier read must go: an old side file would sit beside the new copy,
    // copy_file refuses to replace an existing file, and an old .corrupt- name would be taken for
    // a new failure.
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    saved.problem = CopyStore(dataDir, scratch);
    if (!saved.problem.empty()) {
        return saved;
    }
    const fs::path file = scratch / engine::kPrefsFileName;
    engine::Context::Current().Reset();
    engine::SetDataFolder(scratch);
    std::string error;
    auto store =
        engine::SqlitePrefStore::Open(file, engine::SqlitePrefStore::kDefaultBusyTimeout, &error);
    // A store that opens is not proof enough. CopyStore brings in no .corrupt- file, so one found
    // here appeared during this open, and the values would not be those the game saved.
    if (!store || SetAsideIn(scratch)) {
        saved.problem = store ? "the store was set aside as unreadable" : error;
        return saved;
    }
    // Must come before the SetString below, which replaces the name the game had stored.
    saved.language = store->GetString(JsonManager::PrefKeyLan);
    // The counters and records are kept per language; the copy is ours, so
    // it may name the language whose values are wanted.
    store->SetString(JsonManager::PrefKeyLan, language);
    // Takes over the store, leaving the local pointer empty, and has to stay in scope until
    // ReadValues is done.
    engine::ScopedPrefStore installed(std::move(store));
    saved.opened = true;
    ReadValues(saved);
    engine::Context::Current().Reset();
    return saved;
}

// The snapshot and crossing states are reported only as present or absent, while shown progress
// and extra words are written out in full.
std::string StoreSnapshot::Describe() const {
    if (!opened) {
        return "not opened (" + problem + ")";
    }
    return "language " + (language.empty() ? std::string("none") : language) + ", current " +
           std::to_string(current) + ", max " + std::to_string(max) + ", coins " +
           std::to_string(coins) + ", flowers " + std::to_string(flowers) + ", fingers " +
           std::to_string(fingers) + ", shown " + Join(shown) + ", extras " + Join(extras) +
           (info.empty() ? ", no snapshot" : ", a snapshot") +
           (cross.empty() ? "" : ", crossing states");
}
