#include "puzzle/CurrencyController.h"

#include "puzzle/ProtectedPrefs.h"
#include "services/JsonManager.h"

namespace {

constexpr std::int32_t kDefaultCoins = 200;
constexpr std::int32_t kDefaultWindowHintCoins = 50;

// A configured amount when the configuration holds a positive one.
template <class Field>
std::int32_t Configured(Field field, std::int32_t fallback) {
    const auto& config = JsonManager::Instance().adsConfigure;
    return config && config->coinsConfig.*field > 0 ? config->coinsConfig.*field : fallback;
}

}  // namespace

std::int32_t CurrencyController::getCoins() {
    return ProtectedPrefs::Instance().GetInt(
        CoinsKey, Configured(&AdsCoinsConfigure::defaultCoins, kDefaultCoins));
}

void CurrencyController::addCoins(std::int32_t value) {
    ProtectedPrefs& prefs = ProtectedPrefs::Instance();
    prefs.SetInt(CoinsKey, getCoins() + value);
    prefs.Save();
}

std::int32_t CurrencyController::getCoinsByWindowHint() {
    return Configured(&AdsCoinsConfigure::coinsByWindowHint, kDefaultWindowHintCoins);
}
