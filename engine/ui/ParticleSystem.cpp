/*
 * Simulates particles on the CPU and draws them as quads, and draws lines as tinted polylines.
 * Play resets the emission clock; Update ages and moves the living particles, drops the dead, then
 * emits from bursts and rate; Emit only reads the result. Particles are stored in the coordinates
 * of the chosen simulation space, so spawning, changing space and drawing all go through
 * SpaceMatrix.
 */
#include "engine/ui/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/SpriteCatalog.h"

namespace engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

Vec2 ApplyVector(const Affine2& m, Vec3 v) {
    return m.ApplyVector(v.XY());
}

}  // namespace

void ParticleSystem::OnEnable() {
    if (m_config.playOnEnable) {
        Play();
    }
}

void ParticleSystem::Start() {
    if (m_config.playOnEnable && !m_playing) {
        Play();
    }
}

void ParticleSystem::Play() {
    // Update walks the bursts with one index and stops at the first that is not yet due, so they
    // must be in time order. Particles still alive from an earlier run are kept.
    std::sort(m_config.bursts.begin(), m_config.bursts.end(),
              [](const Burst& a, const Burst& b) { return a.time < b.time; });
    m_playing = true;
    m_emitting = true;
    m_time = 0.0f;
    m_rateDebt = 0.0f;
    m_nextBurst = 0;
}

void ParticleSystem::Stop(bool clear) {
    // Without clear, living particles go on moving and fading out, since Update advances them
    // whatever these flags say.
    m_playing = false;
    m_emitting = false;
    if (clear) {
        Clear();
    }
}

float ParticleSystem::Random(float lo, float hi) {
    // Equal or reversed bounds give lo, so a fixed value is set by making min and max the same;
    // the distribution needs lo <= hi.
    if (hi <= lo) {
        return lo;
    }
    return std::uniform_real_distribution<float>(lo, hi)(m_random);
}

Affine2 ParticleSystem::SpaceMatrix() const {
    switch (m_space) {
        case Space::Local:
            return GetObject().WorldMatrix();
        case Space::World:
            return Affine2{};
        case Space::Target:
            if (const Object* target = m_target.Get()) {
                return target->WorldMatrix();
            }
            return Affine2{};
    }
    return Affine2{};
}

void ParticleSystem::SetSimulationSpace(Space space, Object* target) {
    Affine2 from = SpaceMatrix();
    m_space = space;
    m_target = Handle<Object>(target);
    Affine2 to = SpaceMatrix().Inverse();
    // Old space to world, then world to new space, so particles stay where they are in the world.
    // Going from Local to World with the object merely shifted to (100, 0), a particle at (5, 0)
    // becomes (105, 0).
    Affine2 change = to * from;
    for (Particle& p : m_particles) {
        p.position = change.Apply(p.position);
        Vec2 v = ApplyVector(change, p.velocity);
        p.velocity = {v.x, v.y, 0};
    }
}

void ParticleSystem::EmitParticles(int count) {
    Affine2 toSpace = SpaceMatrix().Inverse() * GetObject().WorldMatrix();
    // Particles over the limit are dropped, not emitted later when there is room.
    for (int i = 0; i < count && ParticleCount() < m_config.maxParticles; ++i) {
        Spawn(toSpace);
    }
}

void ParticleSystem::Spawn(const Affine2& toSpace) {
    Particle p;
    // Spread is the full angle: direction 90 with spread 30 gives 75 to 105 degrees.
    float angle = (m_config.direction + Random(-0.5f, 0.5f) * m_config.spread) * kDegToRad;
    // The square root spreads particles evenly over the disc's area: with radius 10, a draw of
    // 0.25 gives 5, so a quarter of them fall in the inner half of the radius, which is a quarter
    // of the area.
    float r = m_config.radius * std::sqrt(Random(0.0f, 1.0f));
    float at = Random(0.0f, 2.0f * std::numbers::pi_v<float>);
    Vec3 local{std::cos(at) * r, std::sin(at) * r, 0};
    float speed = Random(m_config.speedMin, m_config.speedMax);
    Vec3 velocity{std::cos(angle) * speed, std::sin(angle) * speed, 0};
    p.position = toSpace.Apply(local);
    Vec2 v = ApplyVector(toSpace, velocity);
    p.velocity = {v.x, v.y, 0};
    // The lower bound keeps the division by startLifetime in Emit away from zero.
    p.startLifetime = p.remainingLifetime =
        std::max(0.01f, Random(m_config.lifetimeMin, m_config.lifetimeMax));
    p.startSize = Random(m_config.sizeMin, m_config.sizeMax);
    p.rotation = Random(0.0f, 360.0f);
    p.angularVelocity = Random(m_config.spinMin, m_config.spinMax);
    p.color = m_config.startColor;
    m_particles.push_back(p);
}

void ParticleSystem::Update(float deltaTime) {
    for (Particle& p : m_particles) {
        p.remainingLifetime -= deltaTime;
        p.velocity += Vec3{m_config.gravity.x, m_config.gravity.y, 0} * deltaTime;
        // Clamped so that a long frame stops a particle instead of reversing it: drag 5 over 0.3 s
        // would give a factor of -0.5.
        p.velocity = p.velocity * std::max(0.0f, 1.0f - m_config.drag * deltaTime);
        p.position += p.velocity * deltaTime;
        p.rotation += p.angularVelocity * deltaTime;
    }
    // Done before emitting, so the dead free their places under maxParticles and new particles are
    // not aged until the next frame.
    std::erase_if(m_particles, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
    if (!m_emitting) {
        return;
    }
    m_time += deltaTime;
    while (m_nextBurst < m_config.bursts.size() && m_config.bursts[m_nextBurst].time <= m_time) {
        EmitParticles(m_config.bursts[m_nextBurst++].count);
    }
    // Carries the fraction of a particle between frames: at rate 10 and 0.016 s each frame adds
    // 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
    m_rateDebt += m_config.rate * deltaTime;
    int due = static_cast<int>(m_rateDebt);
    m_rateDebt -= static_cast<float>(due);
    EmitParticles(due);
    if (m_time >= m_config.duration) {
        if (m_config.looping) {
            // Keeps the overshoot so loops do not drift: 2.1 s into a 2 s duration restarts at
            // 0.1. The minimum avoids a modulus of zero.
            m_time = std::fmod(m_time, std::max(m_config.duration, 1e-3f));
            m_nextBurst = 0;
        } else {
            m_emitting = false;
        }
    }
    // The system counts as playing until its last particle has died, not just until emission ends.
    if (!m_emitting && m_particles.empty()) {
        m_playing = false;
    }
}

void ParticleSystem::Emit(const GraphicContext& context, DrawList& out) {
    if (m_particles.empty()) {
        return;
    }
    if (m_sprite == -2) {
        m_sprite = SpriteCatalog::Instance().Find(m_config.sprite);
    }
    Affine2 space = SpaceMatrix();
    float sizeScale = context.PixelScale().y;
    // Outside Local space the object's own scale does not affect particle size, only the canvas
    // scale does.
    if (m_space != Space::Local) {
        sizeScale = context.canvas.pixelsPerUnit;
    }
    Color tint = GetColor();
    for (const Particle& p : m_particles) {
        // Runs from 0 at birth to 1 at death; the fades are fractions of it, so with fadeIn 0.2 a
        // life of 0.1 gives alpha 0.5. Where the fades overlap, the lower alpha wins.
        float life = 1.0f - p.remainingLifetime / p.startLifetime;
        float alpha = 1.0f;
        if (m_config.fadeIn > 0.0f && life < m_config.fadeIn) {
            alpha = life / m_config.fadeIn;
        }
        if (m_config.fadeOut > 0.0f && life > 1.0f - m_config.fadeOut) {
            alpha = std::min(alpha, (1.0f - life) / m_config.fadeOut);
        }
        // endColor multiplies the particle's start colour rather than replacing it, so white means
        // no change over life.
        Color c = Multiply(Color::Lerp(p.color, Multiply(p.color, m_config.endColor), life), tint);
        c.a *= alpha * context.alpha;
        if (c.a <= 0.01f) {
            continue;
        }
        float size = p.startSize * (1.0f + (m_config.sizeOverLife - 1.0f) * life) * sizeScale;
        Vec2 centre = context.canvas.ToPixels(space.Apply(p.position.XY()));
        DrawItem item;
        item.sprite = m_sprite;
        item.x = centre.x - size * 0.5f;
        item.y = centre.y - size * 0.5f;
        item.w = item.h = size;
        item.angle = m_config.spinMax != 0.0f || m_config.spinMin != 0.0f ? p.rotation : 0.0f;
        item.color = c;
        out.AddQuad(item);
    }
}

void LineRenderer::Emit(const GraphicContext& context, DrawList& out) {
    if (m_positions.size() < 2) {
        return;
    }
    std::vector<Vec2> points;
    points.reserve(m_positions.size());
    for (const Vec3& p : m_positions) {
        Vec2 world = m_worldSpace ? p.XY() : context.world.Apply(p.XY());
        Vec2 px = context.canvas.ToPixels(world);
        // Points within half a pixel of the last one kept are skipped. The count is checked again
        // afterwards because a tiny line can shrink to one point, and t would then divide by zero.
        if (points.empty() || Vec2::Distance(points.back(), px) > 0.5f) {
            points.push_back(px);
        }
    }
    if (points.size() < 2) {
        return;
    }
    Color tint = GetColor();
    std::vector<DrawVertex> vertices;
    vertices.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The gradient goes by point index, not length: the middle of three points gets 0.5
        // wherever it lies.
        float t = static_cast<float>(i) / static_cast<float>(points.size() - 1);
        Color c = Multiply(Color::Lerp(m_start, m_end, t), tint);
        c.a *= context.alpha;
        vertices.push_back({points[i].x, points[i].y, t, 0.0f, c});
    }
    out.AddPolyline(vertices, m_width * context.canvas.pixelsPerUnit);
}

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Graphic(other), m_config(other.m_config), m_space(other.m_space), m_target(other.m_target) {}

std::unique_ptr<Component> ParticleSystem::Clone() const {
    return std::unique_ptr<Component>(new ParticleSystem(*this));
}

void ParticleSystem::RelinkClone(const CloneMap& map) {
    if (Object* target = m_target.Get()) {
        m_target = map(target);
    }
}

}  // namespace engine
