// The coin facade over the backpack: coin counts, the prices and rewards
// expressed in coins (each with its built-in fallback when the configuration
// lacks a positive value), and the one-time conversion of the older hint
// counter into coins.
//
//   if (CurrencyController::consumeCoins()) RevealOneLetter();
//   CurrencyController::increaseCoins(25);   // reward flows that animate the balance
//
// Class-wide operations only; the count lives in the protected store under
// "BackpackManager.Item.Coins". Main thread only.
#pragma once

#include <cstdint>

#include "engine/core/ObserverList.h"

class CurrencyController {
public:
    static constexpr const char* CoinsKey = "BackpackManager.Item.Coins";
    // The older release's hint counter and the flag that it was converted.
    static constexpr const char* OldHintsKey = "coins";
    static constexpr const char* HintAlreadyConvertKey = "HintAlreadyConvert";

    static constexpr std::int32_t kDefaultCoinsPerHint = 100;
    static constexpr std::int32_t kDefaultCoinsByHintIcon = 25;
    static constexpr std::int32_t kDefaultCoinsByWindowHint = 50;
    static constexpr std::int32_t kDefaultCoinsByNotification = 50;
    static constexpr std::int32_t kDefaultCoinsEachExtraWord = 1;

    // Kept in the Context, emptied with the rest of the game.
    static engine::ObserverList<>& onBalanceChanged();
    static engine::ObserverList<std::int32_t>& onBallanceIncreased();

    // The stored count (or the configured start amount), after converting
    // the old hint counter once the configuration is there.
    static std::int32_t getCoins();
    static void addCoins(std::int32_t value);
    static void consumeCoins(std::int32_t value);
    // Pays one hint: false, and nothing spent, when the coins do not reach its price.
    static bool consumeCoins();
    // addCoins, then both observer lists.
    static void increaseCoins(std::int32_t value);

    static std::int32_t getCoinsPerHint();
    static std::int32_t getCoinsByHintIcon();
    static std::int32_t getCoinsByWindowHint();
    static std::int32_t getCoinsByNotification();
    static std::int32_t getCoinsEachExtraWord();

    // Integer part of base × ratio + 0.5 in single precision.
    static std::int32_t RoundPrice(std::int32_t base, float ratio);

private:
    static void ConvertOldHints();
};
