/*
 * Reads and changes the coin count through the backpack and works out coin prices and rewards from
 * the loaded configuration or the built-in defaults. Paying for a hint takes the price from
 * getCoinsPerHint, reads the count through getCoins, which first settles any old hint counter,
 * then spends and notifies. addCoins and the one-argument consumeCoins notify nobody here;
 * increaseCoins and the no-argument consumeCoins do. Both observer lists belong to the current
 * Context, so callers under one Context share them.
 */
#include "puzzle/CurrencyController.h"

#include "engine/core/Context.h"
#include "puzzle/BackpackManager.h"
#include "puzzle/JsonManager.h"
#include "puzzle/PrizeDrawController.h"
#include "puzzle/ProtectedPrefs.h"

namespace {

using Item = BackpackManager::ItemType;

// The Context is asked by type, so each list needs a struct of its own.
struct BalanceChanged {
    engine::ObserverList<> list;
};

struct BalanceIncreased {
    engine::ObserverList<std::int32_t> list;
};

// A configured amount when the configuration holds a positive one.
template <class Field>
std::int32_t Configured(Field field, std::int32_t fallback) {
    // A configured 0 counts as unset and gives the fallback, so 0 cannot be used to make a reward
    // or price free.
    const auto& config = JsonManager::Instance().adsConfigure;
    return config && config->coinsConfig.*field > 0 ? config->coinsConfig.*field : fallback;
}

}  // namespace

engine::ObserverList<>& CurrencyController::onBalanceChanged() {
    return engine::Context::Current().Get<BalanceChanged>().list;
}

engine::ObserverList<std::int32_t>& CurrencyController::onBallanceIncreased() {
    return engine::Context::Current().Get<BalanceIncreased>().list;
}

void CurrencyController::ConvertOldHints() {
    // The conversion rate depends on the configuration, so the work waits for it; each getCoins
    // call tries again.
    if (!JsonManager::Instance().adsConfigure) {
        return;
    }
    ProtectedPrefs& prefs = ProtectedPrefs::Instance();
    const std::int32_t oldHints = prefs.GetInt(OldHintsKey, -1);
    // The default -1 means no old counter was stored. A stored 0 goes on, adds nothing and still
    // sets the flag.
    if (oldHints < 0 || prefs.GetInt(HintAlreadyConvertKey, 0) != 0) {
        return;
    }
    // The rate is the hint price of this moment, discount included: 3 old hints at a price of 100
    // become 300 coins.
    BackpackManager::Instance().AddItem(Item::Coins, oldHints * getCoinsPerHint());
    // The old counter itself stays in the store, so this flag alone stops a second conversion.
    prefs.SetInt(HintAlreadyConvertKey, 1);
    prefs.Save();
}

std::int32_t CurrencyController::getCoins() {
    ConvertOldHints();
    return BackpackManager::Instance().GetItemNum(Item::Coins);
}

void CurrencyController::addCoins(std::int32_t value) {
    BackpackManager::Instance().AddItem(Item::Coins, value);
}

void CurrencyController::consumeCoins(std::int32_t value) {
    BackpackManager::Instance().ConsumeItem(Item::Coins, value);
}

bool CurrencyController::consumeCoins() {
    // Read once, so the check and the payment use the same price.
    const std::int32_t price = getCoinsPerHint();
    if (getCoins() < price) {
        return false;
    }
    consumeCoins(price);
    onBalanceChanged().Notify();
    return true;
}

void CurrencyController::increaseCoins(std::int32_t value) {
    addCoins(value);
    onBalanceChanged().Notify();
    onBallanceIncreased().Notify(value);
}

std::int32_t CurrencyController::RoundPrice(std::int32_t base, float ratio) {
    // The cast drops the fraction, so adding 0.5 rounds halves up for positive prices: 25 × 0.5
    // gives 12.5, then 13.0, then 13.
    return static_cast<std::int32_t>(static_cast<float>(base) * ratio + 0.5F);
}

std::int32_t CurrencyController::getCoinsPerHint() {
    return RoundPrice(Configured(&AdsCoinsConfigure::coinsPerHint, kDefaultCoinsPerHint),
                      PrizeDrawController::Instance().getHintDiscountRatio());
}

std::int32_t CurrencyController::getCoinsByHintIcon() {
    return Configured(&AdsCoinsConfigure::coinsByReward, kDefaultCoinsByHintIcon);
}

std::int32_t CurrencyController::getCoinsByWindowHint() {
    return Configured(&AdsCoinsConfigure::coinsByWindowHint, kDefaultCoinsByWindowHint);
}

std::int32_t CurrencyController::getCoinsByNotification() {
    return Configured(&AdsCoinsConfigure::notificationCoins, kDefaultCoinsByNotification);
}

std::int32_t CurrencyController::getCoinsEachExtraWord() {
    return Configured(&AdsCoinsConfigure::coinsEachExtraWord, kDefaultCoinsEachExtraWord);
}
