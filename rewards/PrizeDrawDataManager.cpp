#include "rewards/PrizeDrawDataManager.h"

#include <algorithm>
#include <memory>

#include "puzzle/JsonManager.h"

namespace {

std::unique_ptr<PrizeDrawDataManager>& InstanceSlot() {
    static std::unique_ptr<PrizeDrawDataManager> instance;
    return instance;
}

// The subscription's key: one per process, whichever instance is current.
constexpr char kTableListener = 0;

}  // namespace

PrizeDrawDataManager& PrizeDrawDataManager::Instance() {
    auto& slot = InstanceSlot();
    if (!slot) {
        slot = std::make_unique<PrizeDrawDataManager>();
    }
    return *slot;
}

void PrizeDrawDataManager::ResetForTests() {
    InstanceSlot() = std::make_unique<PrizeDrawDataManager>();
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
