// Small helpers shared by the board and the reward flights.
#pragma once

#include <array>

#include "engine/core/Math.h"

class PlayUtils {
public:
    // Five points of a curved flight from v1 to v2; a positive offset bends
    // the path to the left of the direction of travel.
    static std::array<engine::Vec3, 5> GetQuadPath(engine::Vec3 v1, engine::Vec3 v2, float offset);
};
