// The ad slots, plans, systems and networks the ad layer speaks of.
#pragma once

#include <cstdint>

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
