/*
 * Builds tween cores from a getter and a setter and hands them to the target's scene. Each maker
 * picks the property, and Make, MakeFloat or MakePath wraps it into two functions: capture reads
 * the start value when the delay is over, and apply writes the mixed value afterwards. Register
 * ties the core to the target's lifetime and adds it to the scene's manager. A maker given an
 * empty accessor or setter returns an empty Tween and registers nothing.
 */
#include "engine/tween/Tweens.h"

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine::tween {
namespace {

// Points closer than this to the start position are the start position.
constexpr float kSamePoint = 1e-3f;

// Needs a target that is already in a scene, because the manager is reached through it. The
// lifetime is watched by a weak pointer, so the tween does not keep the target alive. A negative
// duration becomes 0, which makes the tween jump to its end on its first step after the delay.
std::shared_ptr<detail::TweenCore> Register(Object& target, std::shared_ptr<detail::TweenCore> core,
                                            float duration) {
    core->target = &target;
    core->targetLife = target.GetLifetime().Watch();
    core->hasTarget = true;
    core->duration = std::max(0.0f, duration);
    target.GetScene().Tweens().Add(core);
    return core;
}

template <class V, class Mix>
Tween Make(Object& target, std::function<V()> get, std::function<void(V)> set, V to, float duration,
           Mix mix) {
    auto core = std::make_shared<detail::TweenCore>();
    // Shared by the two functions below: capture writes it and apply reads it. It holds no real
    // start value until capture has run, an order GoTo keeps.
    auto from = std::make_shared<V>();
    core->capture = [from, get = std::move(get)] { *from = get(); };
    core->apply = [from, to, set = std::move(set), mix](float p) { set(mix(*from, to, p)); };
    return Tween(Register(target, std::move(core), duration));
}

template <class V>
Tween Make(Object& target, Accessor<V> accessor, V to, float duration) {
    // The setters of the empty handle returned here do nothing, so chained calls on it still work.
    if (!accessor.get || !accessor.set) {
        return {};
    }
    // V must have a static Lerp. A float has none, which is why MakeFloat exists beside this
    // overload.
    return Make<V>(target, std::move(accessor.get), std::move(accessor.set), to, duration,
                   [](const V& a, const V& b, float p) { return V::Lerp(a, b, p); });
}

Tween MakeFloat(Object& target, Accessor<float> accessor, float to, float duration) {
    if (!accessor.get || !accessor.set) {
        return {};
    }
    return Make<float>(target, std::move(accessor.get), std::move(accessor.set), to, duration,
                       [](float a, float b, float p) { return Lerp(a, b, p); });
}

// The functions hold a reference to the object, not a share in it. GoTo tests the target's
// lifetime before it calls them.
Accessor<Vec3> LocalPosition(Object& o) {
    return {[&o] { return o.LocalPosition(); }, [&o](Vec3 v) { o.SetLocalPosition(v); }};
}

Accessor<Vec3> WorldPosition(Object& o) {
    return {[&o] { return o.Position(); }, [&o](Vec3 v) { o.SetPosition(v); }};
}

Tween MakePath(Object& target, Accessor<Vec3> position, std::vector<Vec3> points, float duration,
               PathType type) {
    auto core = std::make_shared<detail::TweenCore>();
    // Filled by capture and read by apply. The path cannot be built earlier, since its first point
    // may be the target's position after the delay.
    auto path = std::make_shared<TweenPath>();
    core->capture = [path, get = position.get, points = std::move(points), type] {
        const Vec3 start = get();
        const bool startsThere =
            !points.empty() && Vec3::Distance(points.front(), start) <= kSamePoint;
        std::vector<Vec3> walk;
        walk.reserve(points.size() + 1);
        // A target at (0, 0, 0) with the single point (50, 80, 0) walks two points. If the list
        // already begins within kSamePoint of the target, adding the start would only make a tiny
        // extra segment. An empty list leaves the start alone, so the target stays where it is.
        if (!startsThere) {
            walk.push_back(start);
        }
        walk.insert(walk.end(), points.begin(), points.end());
        *path = TweenPath(std::move(walk), type);
    };
    core->apply = [path, set = position.set](float p) { set(path->Evaluate(p)); };
    return Tween(Register(target, std::move(core), duration));
}

}  // namespace

Tween MoveLocal(Object& target, Vec3 to, float duration) {
    return Make(target, LocalPosition(target), to, duration);
}

Tween MoveLocalX(Object& target, float to, float duration) {
    Object* o = &target;
    return MakeFloat(target,
                     {[o] { return o->LocalPosition().x; },
                      [o](float x) {
                          // The whole position is read again on each step and only x is replaced,
                          // so a MoveLocalY tween or other code can change the other axes at the
                          // same time.
                          Vec3 p = o->LocalPosition();
                          p.x = x;
                          o->SetLocalPosition(p);
                      }},
                     to, duration);
}

Tween MoveLocalY(Object& target, float to, float duration) {
    Object* o = &target;
    return MakeFloat(target,
                     {[o] { return o->LocalPosition().y; },
                      [o](float y) {
                          // Reads afresh for the same reason as MoveLocalX, keeping the current x
                          // and z.
                          Vec3 p = o->LocalPosition();
                          p.y = y;
                          o->SetLocalPosition(p);
                      }},
                     to, duration);
}

Tween Move(Object& target, Vec3 to, float duration) {
    return Make(target, WorldPosition(target), to, duration);
}

Tween MoveAnchored(Object& target, Vec2 to, float duration) {
    Object* o = &target;
    return Make<Vec2>(target,
                      Accessor<Vec2>{[o] { return o->AnchoredPosition(); },
                                     [o](Vec2 v) { o->SetAnchoredPosition(v); }},
                      to, duration);
}

Tween Scale(Object& target, Vec3 to, float duration) {
    Object* o = &target;
    return Make<Vec3>(
        target,
        Accessor<Vec3>{[o] { return o->LocalScale(); }, [o](Vec3 v) { o->SetLocalScale(v); }}, to,
        duration);
}

Tween Scale(Object& target, float to, float duration) {
    return Scale(target, Vec3{to, to, to}, duration);
}

// Degrees are mixed as plain numbers, with no shortest way round: a getter reading 350 and an end
// of 10 turn back through 340 degrees instead of ahead by 20.
Tween Rotate(Object& target, float toDegrees, float duration) {
    Object* o = &target;
    return MakeFloat(target,
                     {[o] { return o->LocalRotation(); }, [o](float r) { o->SetLocalRotation(r); }},
                     toDegrees, duration);
}

// Only the target's lifetime is watched. If the accessor reaches into something that can go
// sooner, the tween needs SetLink as well.
Tween Tint(Object& target, Accessor<Color> colour, Color to, float duration) {
    return Make(target, std::move(colour), to, duration);
}

Tween Fade(Object& target, Accessor<float> alpha, float to, float duration) {
    return MakeFloat(target, std::move(alpha), to, duration);
}

Tween Fill(Object& target, Accessor<float> fillAmount, float to, float duration) {
    return MakeFloat(target, std::move(fillAmount), to, duration);
}

Tween Float(Object& target, Accessor<float> value, float to, float duration) {
    return MakeFloat(target, std::move(value), to, duration);
}

Tween Value(Object& target, float from, float to, float duration,
            std::function<void(float)> setter) {
    // Checked here because the general Make calls its setter without a test.
    if (!setter) {
        return {};
    }
    // The getter returns the given number, so the start does not depend on when the delay ends.
    return Make<float>(
        target, [from] { return from; }, std::move(setter), to, duration,
        [](float a, float b, float p) { return Lerp(a, b, p); });
}

Tween MoveLocalPath(Object& target, std::vector<Vec3> points, float duration, PathType type) {
    return MakePath(target, LocalPosition(target), std::move(points), duration, type);
}

Tween MovePath(Object& target, std::vector<Vec3> points, float duration, PathType type) {
    return MakePath(target, WorldPosition(target), std::move(points), duration, type);
}

// Does not use Register, because a sequence takes its length from its steps and not from a
// duration. It is added while still empty; the manager leaves it alone until a later frame, which
// gives the caller time to append. The returned handle and the manager share the same core.
Sequence NewSequence(Object& owner) {
    auto core = std::make_shared<detail::SequenceCore>();
    core->target = &owner;
    core->targetLife = owner.GetLifetime().Watch();
    core->hasTarget = true;
    owner.GetScene().Tweens().Add(core);
    return Sequence(core);
}

}  // namespace engine::tween
