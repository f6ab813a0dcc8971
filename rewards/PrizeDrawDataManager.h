// The spin-wheel prize table, kept sorted by descending id so that wheel
// slot 0 holds the highest id.
//
//   PrizeDrawDataManager::Instance().setData(table.data);
//
// Main thread only.
#pragma once

#include <vector>

#include "services/TurnableConfig.h"

class PrizeDrawDataManager {
public:
    static PrizeDrawDataManager& Instance();

    std::vector<TurnableItemStruct> itemList;

    void setData(std::vector<TurnableItemStruct> list);
};
