/*
 * Takes over the particles of the system beside it and places them by hand on curves that end at a
 * target. Play moves the emitter and makes the target the simulation space; each Update then
 * records a start and a control point for particles past their free flight and writes their
 * positions. The recorded points live in p0 and p1, filled up to top, which goes back to zero for
 * each new burst.
 */
#include "screens/ParticleSystemMove.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/ui/ParticleSystem.h"

void ParticleSystemMove::Awake() {
    m_system = GetObject().GetComponent<engine::ParticleSystem>();
    if (m_system != nullptr) {
        // The cap only lowers the authored limit, so a smaller burst keeps its size and a larger
        // one fits p0 and p1.
        m_system->Settings().maxParticles =
            std::min(m_system->Settings().maxParticles, kMaxParticles);
    }
}

void ParticleSystemMove::Play(engine::Object* start, engine::Object* end, int /*audioIndex*/) {
    if (start == nullptr || end == nullptr || m_system == nullptr) {
        return;
    }
    m_target = end->GetHandle();
    GetObject().SetPosition(start->Position());
    m_system->SetSimulationSpace(engine::ParticleSystem::Space::Target, end);
    top = 0;
    m_system->Play();
}

engine::Vec3 ParticleSystemMove::ControlPoint(engine::Vec3 start) {
    auto axis = [this](float a, float target) {
        // This is a plus (a - target) / BezierParam, a point beyond the start as seen from the
        // target. With BezierParam 2, a start of 10 and a target of 4 give 13, so the draw lies
        // between 4 and 13.
        const float v = (a * (BezierParam + 1.0f) - target) / BezierParam;
        return engine::Random::Shared().Range(std::min(target, v), std::max(target, v));
    };
    return {axis(start.x, p2.x), axis(start.y, p2.y), axis(start.z, p2.z)};
}

void ParticleSystemMove::Update(float /*deltaTime*/) {
    if (m_system == nullptr) {
        return;
    }
    if (!m_system->IsPlaying()) {
        // Slots recorded for a finished burst must not be reused by the next one.
        top = 0;
        return;
    }
    // Once the target is gone, particles are left to the system's own motion.
    if (!m_target) {
        return;
    }
    int steered = 0;
    for (engine::Particle& particle : m_system->Particles()) {
        const float age = particle.startLifetime - particle.remainingLifetime;
        if (age <= stopTime || steered >= kMaxParticles) {
            continue;
        }
        // Slots go by order within this pass: the first steered particle uses slot 0, the next
        // slot 1. A slot is recorded when first reached and read back on later frames.
        if (steered >= top) {
            p0[top] = particle.position;
            p1[top] = ControlPoint(particle.position);
            ++top;
        }
        const float span = particle.startLifetime - stopTime;
        const float d = std::clamp(
            speed * (1.0f - (span > 0.0f ? particle.remainingLifetime / span : 0.0f)), 0.0f, 1.0f);
        const float u = 1.0f - d;
        particle.position = p0[steered] * (u * u) + p1[steered] * (2.0f * d * u) + p2 * (d * d);
        // Cleared so that leftover free-flight velocity does not carry the particle off the curve.
        particle.velocity = {};
        ++steered;
    }
}
