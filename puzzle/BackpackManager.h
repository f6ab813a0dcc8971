// The player's counted items: coins, gold flowers, golden fingers. Each count
// lives in the protected store under "BackpackManager.Item." + the type's
// name; a count never stored reads as the type's default. So far the board's
// needs only: reading a count and spending items.
//
//     BackpackManager::Instance().ConsumeItem(BackpackManager::ItemType::Finger, 1);
//
// Created on first use; main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/ObserverList.h"

class BackpackManager {
public:
    // Also the bonus kind of a board cell and of its saved crossing state.
    enum class ItemType { None = 0, GoldFlower = 1, SilverKey = 2, Coins = 4, Finger = 5 };

    static BackpackManager& Instance();

    engine::ObserverList<std::int32_t> OnCoinValueChanged;
    engine::ObserverList<std::int32_t> OnGoldFlowerValueChanged;
    engine::ObserverList<std::int32_t> OnFingerValueChanged;

    static std::string ItemKey(ItemType type);
    std::int32_t GetItemNum(ItemType type) const;
    // The count after the call; unchanged, and nobody told, when short.
    std::int32_t ConsumeItem(ItemType type, std::int32_t num);

private:
    BackpackManager() = default;
    std::int32_t DefaultCount(ItemType type) const;
    void Notify(ItemType type, std::int32_t count);
};
