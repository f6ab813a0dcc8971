/*
 * Resolves a slot's placement id once, at construction, so a table loaded later does not change an
 * existing helper.
 */
#include "ads/FacebookNativeHelper.h"

#include "ads/AdsManager.h"

FacebookNativeHelper::FacebookNativeHelper(AdsType slot) : m_ads(PlacementFor(slot)) {}

std::string FacebookNativeHelper::PlacementFor(AdsType slot) {
    if (auto id = AdsManager::Instance().AdId(slot, EnumAdSource::Facebook)) {
        return *id;
    }
    switch (slot) {
        case AdsType::GAME_START:
            return kFallbackGameStart;
        case AdsType::GAME_EXIT:
            return kFallbackGameExit;
        // GAME_RESULT and any other slot share this fallback.
        default:
            return kFallbackGameResult;
    }
}
