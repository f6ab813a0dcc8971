#include "puzzle/BackpackManager.h"

#include <exception>

#include "engine/io/Log.h"
#include "puzzle/ProtectedPrefs.h"
#include "services/JsonManager.h"

namespace {

constexpr std::int32_t kDefaultCoins = 200;
constexpr std::int32_t kDefaultFingers = 1;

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
        default:
            return "None";
    }
}

}  // namespace

BackpackManager& BackpackManager::Instance() {
    static BackpackManager backpack;
    return backpack;
}

std::string BackpackManager::ItemKey(ItemType type) {
    return std::string("BackpackManager.Item.") + TypeName(type);
}

std::int32_t BackpackManager::DefaultCount(ItemType type) const {
    const auto& config = JsonManager::Instance().adsConfigure;
    switch (type) {
        case ItemType::Coins:
            return config && config->coinsConfig.defaultCoins > 0 ? config->coinsConfig.defaultCoins
                                                                  : kDefaultCoins;
        case ItemType::Finger:
            return config ? config->fingerConfig.defaultFinger : kDefaultFingers;
        case ItemType::GoldFlower:
            return config ? config->defaultFlower : 0;
        default:
            return 0;
    }
}

std::int32_t BackpackManager::GetItemNum(ItemType type) const {
    try {
        return ProtectedPrefs::Instance().GetInt(ItemKey(type), DefaultCount(type));
    } catch (const std::exception& e) {
        spdlog::error("{}", e.what());
        return 0;
    }
}

std::int32_t BackpackManager::ConsumeItem(ItemType type, std::int32_t num) {
    const std::int32_t count = GetItemNum(type);
    if (count < num) {
        return count;
    }
    ProtectedPrefs& prefs = ProtectedPrefs::Instance();
    prefs.SetInt(ItemKey(type), count - num);
    prefs.Save();
    Notify(type, count - num);
    return count - num;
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
        default:
            break;
    }
}
