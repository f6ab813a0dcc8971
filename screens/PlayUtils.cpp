/*
 * Pushes inner points sideways by a share of the distance: from (0,0) to (10,0), offset 0.15 puts
 * the midpoint at (5, 1.5).
 */
#include "screens/PlayUtils.h"

std::array<engine::Vec3, 5> PlayUtils::GetQuadPath(engine::Vec3 v1, engine::Vec3 v2, float offset) {
    const engine::Vec3 d = v2 - v1;
    const engine::Vec3 normal{-d.y, d.x, d.z};
    auto at = [&](float h, float v) { return v1 + d * h + normal * v; };
    return {v1, at(0.25f, 0.7f * offset), at(0.5f, offset), at(0.75f, 0.7f * offset), v2};
}
