// The player's counted items: coins, gold flowers, golden fingers. Each count
// lives in the protected store under "BackpackManager.Item." + the type's
// name and is read from the store every time; a count never stored reads as
// the type's default, so a changed remote default also moves the start
// amount of a player who never had the item written.
//
//     BackpackManager::Instance().AddItem(BackpackManager::ItemType::GoldFlower, 1);
//     BackpackManager::Instance().ConsumeItem(BackpackManager::ItemType::Finger, 1);
//
// Created on first use; observers are called after the store was saved.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/ObserverList.h"

class BackpackManager {
public:
    // Also the bonus kind of a board cell and of its saved crossing state.
    enum class ItemType { None = 0, GoldFlower = 1, SilverKey = 2, Coins = 4, Finger = 5 };

    static constexpr std::int32_t kDefaultCoins = 200;
    static constexpr std::int32_t kDefaultFingers = 1;

    static BackpackManager& Instance();

    engine::ObserverList<std::int32_t> OnCoinValueChanged;
    engine::ObserverList<std::int32_t> OnGoldFlowerValueChanged;
    engine::ObserverList<std::int32_t> OnFingerValueChanged;

    static std::string ItemKey(ItemType type);
    // The stored count or the type's default; 0 (with an error line) when
    // the stored value cannot be read.
    std::int32_t GetItemNum(ItemType type) const;
    // The new count; num may be any value, no bound is applied.
    std::int32_t AddItem(ItemType type, std::int32_t num);
    // The count after the call; unchanged, and nobody told, when short.
    std::int32_t ConsumeItem(ItemType type, std::int32_t num);

private:
    BackpackManager() = default;
    std::int32_t DefaultCount(ItemType type) const;
    void Store(ItemType type, std::int32_t count);
    void Notify(ItemType type, std::int32_t count);
};
