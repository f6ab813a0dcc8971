/*
 * Turns the wait until EndTime into clock text; less than a second left already counts as no wait.
 */
#include "shell/TurnableUI.h"

#include <chrono>
#include <cstdio>

#include "engine/core/Scene.h"

std::string TurnableUI::CountdownText(engine::WallTime endTime, engine::WallTime now) {
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(endTime - now).count();
    if (left <= 0) {
        return "";
    }
    // Whole days drop out: 90061 seconds, a day plus 3661, reads "01:01:01".
    const long long hours = (left / 3600) % 24;
    const long long minutes = (left / 60) % 60;
    const long long seconds = left % 60;
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", hours, minutes, seconds);
    return text;
}

std::string TurnableUI::LotteryCountdown() {
    result = CountdownText(EndTime, GetScene().GetClock().Now());
    return result;
}
