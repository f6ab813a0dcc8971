// The times the ad layer measures by: "now" in UTC from the scene's
// injectable clock, game-clock seconds, and the stored UTC date-time text of
// the daily video caps. Main thread only.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Clock.h"

namespace AdsClock {

engine::WallTime UtcNow();
double GameNow();
// "yyyy-MM-dd HH:mm:ss" in UTC, and back; nothing for a text that does not read.
std::string FormatUtc(engine::WallTime moment);
std::optional<engine::WallTime> ParseUtc(const std::string& text);
double SecondsBetween(engine::WallTime from, engine::WallTime to);

}  // namespace AdsClock
