// ParticleSystem: sprite particles emitted in bursts and at a rate, each
// with a lifetime, velocity, size and alpha over its life, up to a maximum
// count. Particles can be read and written every frame (a mover steers them)
// and can live in the system's own space, the world, or a target object's
// space (so they follow the target, as coins flying to a counter do).
//
//   auto& burst = object.AddComponent<engine::ParticleSystem>();
//   burst.Settings().bursts = {{0.0f, 30}};  burst.Play();
//
// The object owns it; the target is held by handle. Main thread only.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct Particle {
    Vec3 position;  // in the simulation space
    Vec3 velocity;  // units per second, in the simulation space
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
    float startSize = 10.0f;
    float rotation = 0.0f;         // degrees
    float angularVelocity = 0.0f;  // degrees per second
    Color color = Color::White();
};

class ParticleSystem : public Graphic {
public:
    enum class Space { Local, World, Target };

    struct Burst {
        float time = 0.0f;
        int count = 10;
    };

    struct Config {
        std::string sprite = "soft_dot";
        int maxParticles = 100;
        float duration = 1.0f;
        bool looping = false;
        bool playOnEnable = false;
        float rate = 0.0f;  // particles per second while emitting
        std::vector<Burst> bursts;
        float lifetimeMin = 1.0f, lifetimeMax = 1.0f;
        float speedMin = 100.0f, speedMax = 200.0f;
        float sizeMin = 16.0f, sizeMax = 24.0f;
        float direction = 90.0f;    // degrees, 90 = up
        float spread = 360.0f;      // degrees around the direction
        float radius = 0.0f;        // emitted from a disc of this radius
        Vec2 gravity;               // units per second squared
        float drag = 0.0f;          // fraction of velocity lost per second
        float sizeOverLife = 1.0f;  // size multiplier reached at the end of life
        float fadeIn = 0.1f;        // fractions of life spent fading in and out
        float fadeOut = 0.4f;
        float spinMin = 0.0f, spinMax = 0.0f;
        Color startColor = Color::White();
        Color endColor = Color::White();  // colour reached at the end of life
    };

    Config& Settings() { return m_config; }
    const Config& Settings() const { return m_config; }

    void Play();
    // Stops emitting; with `clear`, removes the live particles too.
    void Stop(bool clear = false);
    void Clear() { m_particles.clear(); }
    bool IsPlaying() const { return m_playing; }
    bool IsEmitting() const { return m_emitting; }
    // Emits at once, up to the maximum count.
    void EmitParticles(int count);

    std::vector<Particle>& Particles() { return m_particles; }
    const std::vector<Particle>& Particles() const { return m_particles; }
    int ParticleCount() const { return static_cast<int>(m_particles.size()); }

    // Moves the live particles into the new space, keeping their world places.
    void SetSimulationSpace(Space space, Object* target = nullptr);
    Space SimulationSpace() const { return m_space; }

    // World matrix of the simulation space.
    Affine2 SpaceMatrix() const;

    void Emit(const GraphicContext& context, DrawList& out) override;
    // The settings and simulation space; no particles, not playing.
    std::unique_ptr<Component> Clone() const override;
    void RelinkClone(const CloneMap& map) override;

    ParticleSystem() = default;

protected:
    ParticleSystem(const ParticleSystem& other);

    void OnEnable() override;
    void Start() override;
    void Update(float deltaTime) override;

private:
    void Spawn(const Affine2& toSpace);
    float Random(float lo, float hi);

    Config m_config;
    std::vector<Particle> m_particles;
    Space m_space = Space::Local;
    Handle<Object> m_target;
    float m_time = 0.0f;
    float m_rateDebt = 0.0f;
    std::size_t m_nextBurst = 0;
    int m_sprite = -2;  // -2: not looked up yet
    bool m_playing = false;
    bool m_emitting = false;
    std::minstd_rand m_random{12345};
};

// LineRenderer: a smooth, anti-aliased polyline of a given width through
// points (world space by default), with round joins and ends, coloured from
// its start to its end colour: the swipe trail.
//
//   line.SetPositions({{-100, 0, 0}, {0, 50, 0}, {100, 0, 0}});
//   line.SetWidth(18);
class LineRenderer : public Graphic {
public:
    void SetPositions(std::vector<Vec3> positions) { m_positions = std::move(positions); }
    const std::vector<Vec3>& Positions() const { return m_positions; }
    void SetWidth(float width) { m_width = width; }
    float Width() const { return m_width; }
    void SetColors(Color start, Color end) {
        m_start = start;
        m_end = end;
    }
    void SetUseWorldSpace(bool world) { m_worldSpace = world; }

    void Emit(const GraphicContext& context, DrawList& out) override;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<LineRenderer>(*this);
    }

private:
    std::vector<Vec3> m_positions;
    float m_width = 16.0f;
    Color m_start = Color::White();
    Color m_end = Color::White();
    bool m_worldSpace = true;
};

}  // namespace engine
