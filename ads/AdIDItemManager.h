// The ad unit table as the ad layer uses it: one item per unit id, with the
// table's plan, system, network and purpose texts turned into their kinds.
//
//   AdIDItemManager::Instance().init(JsonManager::Instance().mAdsIdList);
//
// Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "services/AdsIdItemConfigure.h"

enum class AdsType : int32_t {
    CLOSE_SHOP_FREE_HINT = 0,
    FREE_HINT_ICON = 1,
    GAME_START = 2,
    GAME_RESULT = 3,
    GAME_EXIT = 4,
    BANNER = 5,
};

enum class EnumPlanType : int32_t { enumPlanNone = 0, enumPlanA = 1, enumPlanB = 2 };
enum class EnumOSType : int32_t { android = 0, ios = 1 };
// Third is stored from the table but never loaded.
enum class EnumAdSource : int32_t { Admob = 0, Facebook = 1, Third = 2 };

struct AdIDItem {
    AdsType adType = AdsType::BANNER;
    EnumPlanType plan = EnumPlanType::enumPlanA;
    EnumOSType osType = EnumOSType::android;
    EnumAdSource adSource = EnumAdSource::Admob;
    std::string adId;

    bool operator==(const AdIDItem&) const = default;
};

class AdIDItemManager {
public:
    // The table text that names the third network.
    static constexpr const char* ThirdSourceName = "third";

    static AdIDItemManager& Instance();

    std::map<std::string, AdIDItem> itemDic;

    // Ignored for an empty list; otherwise the table is replaced by the list.
    void init(const std::vector<AdsIdItemConfigure>& list);

    static AdIDItem Translate(const AdsIdItemConfigure& entry);
};
