/*
 * Keeps item counts in the protected store, with no cached copy. AddItem and ConsumeItem read the
 * present count through GetItemNum and pass the new one to Store, which saves it before telling
 * the observers of that type. Counts that were never written come from the remote configuration or
 * from built-in defaults.
 */
#include "puzzle/BackpackManager.h"

#include "engine/core/Context.h"
#include "engine/io/Log.h"
#include "puzzle/JsonManager.h"
#include "puzzle/ProtectedPrefs.h"

namespace {

// These names become part of the stored keys through ItemKey, so changing one would leave existing
// counts behind under the old key.
const char* TypeName(BackpackManager::ItemType type) {
    switch (type) {
        case BackpackManager::ItemType::GoldFlower:
            return "GoldFlower";
        case BackpackManager::ItemType::SilverKey:
            return "SilverKey";
        case BackpackManager::ItemType::Coins:
            return "Coins";
        case BackpackManager::ItemType::Finger:
            return "Finger";
        case BackpackManager::ItemType::None:
            break;
    }
    return "None";
}

}  // namespace

BackpackManager& BackpackManager::Instance() {
    return engine::Context::Current().Get<BackpackManager>(
        [] { return std::unique_ptr<BackpackManager>(new BackpackManager()); });
}

std::string BackpackManager::ItemKey(ItemType type) {
    return std::string("BackpackManager.Item.") + TypeName(type);
}

std::int32_t BackpackManager::DefaultCount(ItemType type) const {
    const auto& config = JsonManager::Instance().adsConfigure;
    switch (type) {
        case ItemType::Coins:
            // A configured coin amount of 0 or less gives way to 200, whereas the finger and
            // flower settings below are taken as they are, 0 included.
            return config && config->coinsConfig.defaultCoins > 0 ? config->coinsConfig.defaultCoins
                                                                  : kDefaultCoins;
        case ItemType::Finger:
            return config ? config->fingerConfig.defaultFinger : kDefaultFingers;
        case ItemType::GoldFlower:
            return config ? config->defaultFlower : 0;
        case ItemType::SilverKey:
        case ItemType::None:
            break;
    }
    return 0;
}

std::int32_t BackpackManager::GetItemNum(ItemType type) const {
    const ProtectedPrefs& prefs = ProtectedPrefs::Instance();
    const std::string key = ItemKey(type);
    if (!prefs.HasKey(key)) {
        return DefaultCount(type);
    }
    // The store answers its default for a value that does not decipher to a
    // number; two different defaults tell that apart from a real count.
    const std::int32_t value = prefs.GetInt(key, 0);
    // A stored 7 answers 7 both times, while an unreadable value answers 0 and then 1. After the 0
    // returned here, AddItem replaces the unreadable value with num alone.
    if (value != prefs.GetInt(key, 1)) {
        engine::log::Error("{}: stored count is not a readable number", key);
        return 0;
    }
    return value;
}

// Starts from GetItemNum, so the first add includes the default: with no configuration loaded,
// adding 50 coins to an unstored count stores 250.
std::int32_t BackpackManager::AddItem(ItemType type, std::int32_t num) {
    // Wraps like the stored 32-bit count rather than overflowing.
    const auto count = static_cast<std::int32_t>(static_cast<std::uint32_t>(GetItemNum(type)) +
                                                 static_cast<std::uint32_t>(num));
    Store(type, count);
    return count;
}

std::int32_t BackpackManager::ConsumeItem(ItemType type, std::int32_t num) {
    const std::int32_t count = GetItemNum(type);
    // Spending the exact count is allowed: 3 of 3 leaves 0, while 4 of 3 returns 3 and stores
    // nothing.
    if (count < num) {
        return count;
    }
    Store(type, count - num);
    return count - num;
}

void BackpackManager::Store(ItemType type, std::int32_t count) {
    ProtectedPrefs& prefs = ProtectedPrefs::Instance();
    prefs.SetInt(ItemKey(type), count);
    prefs.Save();
    // Comes after Save, so an observer that calls GetItemNum reads the new count.
    Notify(type, count);
}

void BackpackManager::Notify(ItemType type, std::int32_t count) {
    switch (type) {
        case ItemType::Coins:
            OnCoinValueChanged.Notify(count);
            break;
        case ItemType::GoldFlower:
            OnGoldFlowerValueChanged.Notify(count);
            break;
        case ItemType::Finger:
            OnFingerValueChanged.Notify(count);
            break;
        // Silver keys are stored like the other items, but a change to them is announced to
        // nobody.
        case ItemType::SilverKey:
        case ItemType::None:
            break;
    }
}
