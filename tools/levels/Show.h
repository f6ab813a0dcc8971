// A level drawn as text, as a player would see it: the board's hexagonal
// rows (odd rows shifted half a cell), the wheel, the answers and extras.
#pragma once

#include <string>

#include "puzzle/GameLevel.h"

namespace wordtool::levels {

std::string DrawLevel(const GameLevel& level);

}  // namespace wordtool::levels
