// Steers every particle of its particle system along a quadratic Bézier
// curve into a target: after `stopTime` of free flight a particle's position
// is recorded as p0, a random control point p1 is drawn between the target
// and a point beyond p0, and the particle follows the curve to the target
// (the zero point of the target's space) as its life runs out.
//
//   mover.Play(&manager, coinCounter, 8);
//
// Sits beside a ParticleSystem on the same object, which owns both; the
// target is held by handle. At most kMaxParticles particles are steered.
// Main thread only.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Object;
class ParticleSystem;
}  // namespace engine

class ParticleSystemMove : public engine::Component {
public:
    static constexpr int kMaxParticles = 50;

    float speed = 0.1f;
    float stopTime = 0.2f;
    float BezierParam = 2.0f;
    std::array<engine::Vec3, kMaxParticles> p0{};
    std::array<engine::Vec3, kMaxParticles> p1{};
    engine::Vec3 p2{};
    int top = 0;

    // Nothing when either object is missing. audioIndex names the sound of
    // the burst's arrival in the screens' sound table.
    void Play(engine::Object* start, engine::Object* end, int audioIndex);

    // The control point for a recorded start point, axis by axis.
    engine::Vec3 ControlPoint(engine::Vec3 start);

protected:
    void Awake() override;
    void Update(float deltaTime) override;

private:
    engine::ParticleSystem* m_system = nullptr;
    engine::Handle<engine::Object> m_target;
};
