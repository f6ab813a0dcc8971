// Coin operations over the backpack's stored coin count. Only the operations
// the level session uses exist so far; observers and the hint and reward
// prices come with the wallet.
//
//   CurrencyController::addCoins(CurrencyController::getCoinsByWindowHint());
//
// Class-wide operations only; the count lives in the protected store under
// "BackpackManager.Item.Coins". Main thread only.
#pragma once

#include <cstdint>

class CurrencyController {
public:
    static constexpr const char* CoinsKey = "BackpackManager.Item.Coins";

    // The stored count, or the configured starting coins (200 without one).
    static std::int32_t getCoins();
    // Stores count + value and saves the store.
    static void addCoins(std::int32_t value);
    // Coins for finding the word offered on the lock screen.
    static std::int32_t getCoinsByWindowHint();
};
