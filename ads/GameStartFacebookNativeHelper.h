// The level-start slot's native-ad loader.
#pragma once

#include "ads/FacebookNativeHelper.h"

class GameStartFacebookNativeHelper : public FacebookNativeHelper {
public:
    GameStartFacebookNativeHelper() : FacebookNativeHelper(AdsType::GAME_START) {}
};
