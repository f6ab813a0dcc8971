/*
 * Derives on-screen scale and angle from the world matrix, using the lengths and direction of its
 * transformed axes.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

namespace engine {

Vec2 GraphicContext::PixelScale() const {
    float sx = std::sqrt(world.a * world.a + world.b * world.b);
    float sy = std::sqrt(world.c * world.c + world.d * world.d);
    return {sx * canvas.pixelsPerUnit, sy * canvas.pixelsPerUnit};
}

float GraphicContext::ScreenAngle() const {
    // Negated because world y points up and pixel y down: 30 degrees counter-clockwise gives -30.
    return -std::atan2(world.b, world.a) * 180.0f / std::numbers::pi_v<float>;
}

}  // namespace engine
