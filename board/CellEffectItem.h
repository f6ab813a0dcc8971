// One pooled effect instance: the effect's own object with whichever of a
// particle system, a skeleton animation and an animator it carries. The
// component lives on that object, so the object owns it.
#pragma once

#include "board/CellEffectType.h"
#include "engine/core/Component.h"

namespace engine {
class Object;
class ParticleSystem;
class SkeletonPlayer;
class Animator;
class Prefab;
}  // namespace engine

class CellEffectItem : public engine::Component {
public:
    CellEffectType type = CellEffectType::None;
    CellEffectType realType = CellEffectType::None;
    engine::Object* go = nullptr;
    engine::ParticleSystem* ps = nullptr;
    engine::SkeletonPlayer* sAni = nullptr;
    engine::Animator* ani = nullptr;

    // A new inactive copy of an effect prefab under `parent`.
    static CellEffectItem& Build(engine::Prefab& prefab, engine::Object& parent);
    // Wraps an existing object (a flower placed in the scene).
    static CellEffectItem& Wrap(engine::Object& object);

    void play();

private:
    void Collect();
};
