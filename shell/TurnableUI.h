// The spin wheel screen: the wheel, its pointer and the spin button. Layout and
// registration only: shown by switching its object on above the other screens,
// hidden by switching it off. What its other buttons do is not built yet.
//
//   UIManager::instance->Show("TurnableUI");
//
// Its screen object owns it. Main thread only.
#pragma once

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/StaticRef.h"
#include "shell/BaseUI.h"

class TurnableUI : public FullScreenUI {
public:
    // Gold flowers a spin costs.
    static constexpr int GoldKeyNeedForTurn = 10;
    // When the next spin becomes possible; set from the prize draw's wait.
    struct EndTimeField {
        engine::WallTime value{};
    };
    inline static constexpr engine::StaticRef<EndTimeField> EndTime{};

    // The last countdown text.
    std::string result;

    // "" when the wheel can be spun now, else the wait as "hh:mm:ss" (the
    // hours of the day part, 0-23). Stored in result.
    std::string LotteryCountdown();
    static std::string CountdownText(engine::WallTime endTime, engine::WallTime now);
};
