/*
 * Holds the prize list and refreshes it from two sources, the table JsonManager announces and the
 * configuration CourseHttpRequestHelper announces. Connect subscribes to both and gives
 * PrizeDrawController its access to the list. Either way setData replaces the whole list, and
 * lookups return copies, so a result outlives the next replacement.
 */
#include "rewards/PrizeDrawDataManager.h"

#include <algorithm>
#include <memory>

#include "engine/core/Context.h"
#include "engine/io/Prefs.h"
#include "puzzle/JsonManager.h"
#include "services/CourseHttpRequestHelper.h"

namespace {

// The subscriptions' key: one per process, whichever instance is current.
constexpr char kTableListener = 0;

}  // namespace

PrizeDrawDataManager& PrizeDrawDataManager::Instance() {
    return engine::Context::Current().Get<PrizeDrawDataManager>();
}

void PrizeDrawDataManager::Connect() {
    const engine::ObserverKey key = engine::ObserverKey::Of(&kTableListener);
    // The handlers call Instance() when they run instead of capturing an object, so they reach the
    // instance of the context current at that moment.
    JsonManager::Instance().onTurnableTable.Add(
        key, [](const std::vector<TurnableItemStruct>& list) { Instance().setData(list); });
    CourseHttpRequestHelper::Instance().onWheelTable.Add(
        key, [](const TurnableConfig& config) { Instance().onLoadConfigSuccess(config); });
    PrizeDrawController::Instance().prizeTable = []() -> const PrizeTable& { return Instance(); };
}

// Sorts by falling id and keeps equal ids in their incoming order: 2, 5, 2 becomes 5, 2, 2, and
// getItem(2) finds the earlier one.
void PrizeDrawDataManager::setData(std::vector<TurnableItemStruct> list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.id > b.id; });
    itemList = std::move(list);
}

void PrizeDrawDataManager::onLoadConfigSuccess(const TurnableConfig& config) {
    engine::PrefStore& prefs = engine::Prefs();
    prefs.SetString(JsonManager::PrefKey_TurnableConfig, config.ToJsonText());
    prefs.Save();
    setData(config.data);
}

std::optional<TurnableItemStruct> PrizeDrawDataManager::getItem(int32_t id) const {
    const auto it = std::find_if(itemList.begin(), itemList.end(),
                                 [id](const TurnableItemStruct& item) { return item.id == id; });
    return it != itemList.end() ? std::optional(*it) : std::nullopt;
}

// With several defaults the highest id wins, because the list is sorted that way; items without an
// attribute are passed over.
std::optional<TurnableItemStruct> PrizeDrawDataManager::getDefaultItem() const {
    const auto it = std::find_if(itemList.begin(), itemList.end(), [](const auto& item) {
        return item.attribute && item.attribute->isdefault > 0;
    });
    return it != itemList.end() ? std::optional(*it) : std::nullopt;
}
