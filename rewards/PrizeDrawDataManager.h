// The spin-wheel prize table, kept sorted by descending id so that wheel
// slot 0 holds the highest id. It is the prize draw's PrizeTable.
//
//   PrizeDrawDataManager::Connect();     // at start-up: takes each table read or downloaded
//   PrizeDrawDataManager::Instance().setData(table.data);
//
// Main thread only.
#pragma once

#include <optional>
#include <vector>

#include "puzzle/PrizeDrawController.h"
#include "services/TurnableConfig.h"

class PrizeDrawDataManager : public PrizeTable {
public:
    static PrizeDrawDataManager& Instance();
    // Takes every prize table the configuration loads and the server sends
    // from now on, and serves the prize draw's look-ups. Calling it again
    // changes nothing.
    static void Connect();

    std::vector<TurnableItemStruct> itemList;

    void setData(std::vector<TurnableItemStruct> list);
    // A server copy: also cached under "TurnableConfig" for the next start.
    void onLoadConfigSuccess(const TurnableConfig& config);
    std::optional<TurnableItemStruct> getItem(int32_t id) const override;
    // The first entry marked as default.
    std::optional<TurnableItemStruct> getDefaultItem() const override;
};
