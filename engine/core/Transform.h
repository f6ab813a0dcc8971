// Placement of an object relative to its parent: position, rotation about the
// screen normal (degrees, counter-clockwise) and scale.
//
//     engine::Transform t{{100, 0, 0}, 90, engine::Vec3::One()};
//     engine::Vec3 p = t.Matrix().Apply({10, 0, 0});  // (100, 10, 0)
//
// A plain value held by each Object; the Object offers the world conversions.
// Any thread.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct Transform {
    Vec3 localPosition;
    float localRotation = 0;
    Vec3 localScale = Vec3::One();

    Affine2 Matrix() const { return Affine2::Trs(localPosition, localRotation, localScale); }
};

}  // namespace engine
