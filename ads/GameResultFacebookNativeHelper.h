// The level-result slot's native-ad loader.
#pragma once

#include "ads/FacebookNativeHelper.h"

class GameResultFacebookNativeHelper : public FacebookNativeHelper {
public:
    GameResultFacebookNativeHelper() : FacebookNativeHelper(AdsType::GAME_RESULT) {}
};
