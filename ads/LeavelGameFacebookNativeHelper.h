// The leave-level slot's native-ad loader.
#pragma once

#include "ads/FacebookNativeHelper.h"

class LeavelGameFacebookNativeHelper : public FacebookNativeHelper {
public:
    LeavelGameFacebookNativeHelper() : FacebookNativeHelper(AdsType::GAME_EXIT) {}
};
