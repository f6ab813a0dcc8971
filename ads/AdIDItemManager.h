// The ad unit table as the ad layer uses it: one item per unit id, with the
// table's plan, system, network and purpose texts turned into their kinds.
//
//   AdIDItemManager::Instance().init(JsonManager::Instance().mAdsIdList);
//
// Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsType.h"
#include "services/AdsIdItemConfigure.h"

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

    // The id of the first item in table order for the four keys, if any.
    std::optional<std::string> getADId(AdsType adsType, EnumPlanType plan, EnumOSType os,
                                       EnumAdSource source) const;
    const AdIDItem* getAdItem(const std::string& id) const;
    std::vector<AdIDItem> getItemDicByADType(AdsType adsType) const;

    static AdIDItem Translate(const AdsIdItemConfigure& entry);

private:
    std::vector<std::string> m_tableOrder;
};
