#include "rewards/PrizeDrawDataManager.h"

#include "engine/core/Context.h"

#include <algorithm>
#include <memory>

PrizeDrawDataManager& PrizeDrawDataManager::Instance() {
    return engine::Context::Current().Get<PrizeDrawDataManager>();
}

void PrizeDrawDataManager::setData(std::vector<TurnableItemStruct> list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.id > b.id; });
    itemList = std::move(list);
}
