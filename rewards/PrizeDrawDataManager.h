// The spin-wheel prize table, kept sorted by descending id so that wheel
// slot 0 holds the highest id.
//
//   PrizeDrawDataManager::Connect();     // at start-up: takes each table read
//   PrizeDrawDataManager::Instance().setData(table.data);
//
// Main thread only.
#pragma once

#include <vector>

#include "services/TurnableConfig.h"

class PrizeDrawDataManager {
public:
    static PrizeDrawDataManager& Instance();
    // Takes every prize table the configuration loads from now on. Calling
    // it again changes nothing.
    static void Connect();

    std::vector<TurnableItemStruct> itemList;

    void setData(std::vector<TurnableItemStruct> list);
};
