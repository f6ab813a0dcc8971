// Which advertisements may be requested and shown, and when. On the desktop
// no ad network is linked, so no slot ever loads; only the members the level
// session calls exist so far.
//
//   AdsManager::Instance().LoadAds(AdsType::GAME_RESULT);
//   if (AdsManager::Instance().isLoaded(AdsType::GAME_RESULT)) ...
//
// Main thread only.
#pragma once

enum class AdsType {
    CLOSE_SHOP_FREE_HINT = 0,
    FREE_HINT_ICON = 1,
    GAME_START = 2,
    GAME_RESULT = 3,
    GAME_EXIT = 4,
    BANNER = 5,
};

class AdsManager {
public:
    static AdsManager& Instance();

    void LoadAds(AdsType slot);
    bool isLoaded(AdsType slot) const;
    void ShowAd(AdsType slot);
};
