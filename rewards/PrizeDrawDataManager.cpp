#include "rewards/PrizeDrawDataManager.h"

#include <algorithm>
#include <memory>

#include "engine/core/Context.h"
#include "puzzle/JsonManager.h"

namespace {

// The subscription's key: one per process, whichever instance is current.
constexpr char kTableListener = 0;

}  // namespace

PrizeDrawDataManager& PrizeDrawDataManager::Instance() {
    return engine::Context::Current().Get<PrizeDrawDataManager>();
}

void PrizeDrawDataManager::Connect() {
    JsonManager::Instance().onTurnableTable.Add(
        engine::ObserverKey::Of(&kTableListener),
        [](const std::vector<TurnableItemStruct>& list) { Instance().setData(list); });
}

void PrizeDrawDataManager::setData(std::vector<TurnableItemStruct> list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.id > b.id; });
    itemList = std::move(list);
}
