#include "ads/AdsManager.h"

#include "engine/core/Context.h"
#include "engine/io/Log.h"

AdsManager& AdsManager::Instance() {
    return engine::Context::Current().Get<AdsManager>();
}

void AdsManager::LoadAds(AdsType slot) {
    engine::log::Debug("ad slot {} not requested: no ad network", static_cast<int>(slot));
}

bool AdsManager::isLoaded(AdsType /*slot*/) const {
    return false;
}

void AdsManager::ShowAd(AdsType slot) {
    engine::log::Debug("ad slot {} not shown: no ad network", static_cast<int>(slot));
}
