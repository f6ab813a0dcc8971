// The tween makers: each drives one property of a target object from its
// value when the tween starts to the given end value. Colour, alpha and fill
// belong to widgets the engine core does not know, so they are reached
// through an Accessor (a getter and a setter) the widget provides.
//
//     engine::tween::MoveLocal(card, {0, 200, 0}, 0.4f).SetEase(engine::Ease::InOutCubic);
//     engine::tween::Fade(image, image.AlphaAccessor(), 0.0f, 0.3f).OnComplete(Hide);
//
// The target must be an object of a live scene; the tween belongs to it and
// stops when it is destroyed. Main thread only.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"

namespace engine {

class Object;

template <class V>
struct Accessor {
    std::function<V()> get;
    std::function<void(V)> set;
};

namespace tween {

Tween MoveLocal(Object& target, Vec3 to, float duration);
Tween MoveLocalX(Object& target, float to, float duration);
Tween MoveLocalY(Object& target, float to, float duration);
// World position.
Tween Move(Object& target, Vec3 to, float duration);
Tween MoveAnchored(Object& target, Vec2 to, float duration);
Tween Scale(Object& target, Vec3 to, float duration);
Tween Scale(Object& target, float to, float duration);
// Local rotation about the screen normal, in degrees.
Tween Rotate(Object& target, float toDegrees, float duration);

Tween Tint(Object& target, Accessor<Color> colour, Color to, float duration);
Tween Fade(Object& target, Accessor<float> alpha, float to, float duration);
Tween Fill(Object& target, Accessor<float> fillAmount, float to, float duration);
Tween Float(Object& target, Accessor<float> value, float to, float duration);
// A plain value handed to `setter` each frame; `target` only owns the tween.
Tween Value(Object& target, float from, float to, float duration,
            std::function<void(float)> setter);

// Moves through `points` at constant speed, starting from where the target is
// when the tween starts (that position is prepended unless it is the first point).
Tween MoveLocalPath(Object& target, std::vector<Vec3> points, float duration,
                    PathType type = PathType::Linear);
Tween MovePath(Object& target, std::vector<Vec3> points, float duration,
               PathType type = PathType::Linear);

Sequence NewSequence(Object& owner);

}  // namespace tween
}  // namespace engine
