/*
 * Turns table rows into ad items and answers lookups by id, by slot, or by the full set of keys.
 * init fills two containers together: itemDic holds the items by id, and m_tableOrder keeps the
 * order in which ids first appeared, which the sorted map loses. Searches by slot walk
 * m_tableOrder, so they find nothing until init has received a non-empty list.
 */
#include "ads/AdIDItemManager.h"

#include <memory>

#include "engine/core/Context.h"
#include "engine/io/Utf8.h"

namespace {

AdsType PurposeType(const std::string& purpose) {
    if (purpose == "hint_shop") {
        return AdsType::CLOSE_SHOP_FREE_HINT;
    }
    if (purpose == "hint_icon") {
        return AdsType::FREE_HINT_ICON;
    }
    if (purpose == "game_start") {
        return AdsType::GAME_START;
    }
    if (purpose == "game_result") {
        return AdsType::GAME_RESULT;
    }
    if (purpose == "game_exit") {
        return AdsType::GAME_EXIT;
    }
    // Unknown text falls back to the banner slot, so a mistyped purpose still yields an item.
    return AdsType::BANNER;
}

EnumAdSource SourceKind(const std::string& source) {
    if (source == "facebook") {
        return EnumAdSource::Facebook;
    }
    if (source == AdIDItemManager::ThirdSourceName) {
        return EnumAdSource::Third;
    }
    return EnumAdSource::Admob;
}

}  // namespace

AdIDItemManager& AdIDItemManager::Instance() {
    return engine::Context::Current().Get<AdIDItemManager>();
}

AdIDItem AdIDItemManager::Translate(const AdsIdItemConfigure& entry) {
    AdIDItem item;
    item.adType = PurposeType(engine::utf8::ToLower(entry.purpose));
    item.plan = entry.plan == 0 ? EnumPlanType::enumPlanA : EnumPlanType::enumPlanB;
    // The table's numbers differ from the enum's: 0 means ios here while EnumOSType::android is 0,
    // so a plain cast would swap the two.
    item.osType = entry.os == 0 ? EnumOSType::ios : EnumOSType::android;
    item.adSource = SourceKind(engine::utf8::ToLower(entry.source));
    item.adId = entry.adsId;
    return item;
}

void AdIDItemManager::init(const std::vector<AdsIdItemConfigure>& list) {
    if (list.empty()) {
        return;
    }
    itemDic.clear();
    m_tableOrder.clear();
    for (const auto& entry : list) {
        // A repeated id overwrites the item but keeps its first position: rows a, b, a give the
        // order a, b with the last row's data for a.
        if (itemDic.insert_or_assign(entry.adsId, Translate(entry)).second) {
            m_tableOrder.push_back(entry.adsId);
        }
    }
}

std::optional<std::string> AdIDItemManager::getADId(AdsType adsType, EnumPlanType plan,
                                                    EnumOSType os, EnumAdSource source) const {
    for (const std::string& id : m_tableOrder) {
        const AdIDItem& item = itemDic.at(id);
        if (item.adType == adsType && item.plan == plan && item.osType == os &&
            item.adSource == source) {
            return id;
        }
    }
    return std::nullopt;
}

const AdIDItem* AdIDItemManager::getAdItem(const std::string& id) const {
    const auto found = itemDic.find(id);
    // The pointer stays valid until the next init with a non-empty list clears the map.
    return found != itemDic.end() ? &found->second : nullptr;
}

std::vector<AdIDItem> AdIDItemManager::getItemDicByADType(AdsType adsType) const {
    std::vector<AdIDItem> items;
    for (const std::string& id : m_tableOrder) {
        if (itemDic.at(id).adType == adsType) {
            items.push_back(itemDic.at(id));
        }
    }
    return items;
}
