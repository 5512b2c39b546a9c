#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/serialize/color.h"

namespace engine {

enum class ParticleSpace {
    Local,  // particles move with the emitter
    World,  // particles stay where they were emitted
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle
    int count = 10;
};

struct Particle {
    Vector3 position{0.0f};  // in the simulation space
    Vector3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
};

// Emits camera-facing particles: continuously at a rate and in timed bursts,
// in cycles of `duration` seconds (repeating when looping). Particles leave
// in a cone around the emitter's local +y, fall with gravity, shrink and
// fade from the start to the end colour over their lifetime. Runs in scaled
// time, from Update.
class ParticleSystem final : public Component {
public:
    float duration = 1.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 1.0f;
    float startSpeed = 3.0f;
    float startSize = 0.3f;
    // Size at the end of a particle's life, as a fraction of startSize.
    float endSizeFactor = 0.2f;
    Color startColor;
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float gravityModifier = 0.0f;
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    int maxParticles = 500;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    // Cone half-angle in degrees (0 shoots straight up, 90 a flat fan, 180 all round).
    float shapeAngle = 25.0f;
    float shapeRadius = 0.1f;
    // Null draws the soft "Default-Particle" disc.
    std::shared_ptr<Material> material;

    void Play();
    // Stops emitting; live particles run out their lives unless cleared.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits `count` particles at once, playing or not.
    void Emit(int count);
    // Advances the simulation by `dt` seconds (Update does this each frame).
    void Simulate(float dt);

    // Emitting, or still showing particles from the last emission.
    bool isPlaying() const { return playing_ && (emitting_ || !particles_.empty()); }
    bool isEmitting() const { return playing_ && emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float time() const { return cycleTime_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void EmitOne();
    void RunBursts(float from, float to);

    std::vector<Particle> particles_;
    std::minstd_rand random_{12345u};
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0.0f;
    float rateCarry_ = 0.0f;
};

}  // namespace engine
