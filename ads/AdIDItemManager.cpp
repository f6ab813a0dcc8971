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
    for (const auto& entry : list) {
        itemDic[entry.adsId] = Translate(entry);
    }
}
