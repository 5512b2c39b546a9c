/*
 * Simulates particles on the CPU, stepped from Update. Each step first ages and moves the live
 * particles and removes the dead, then emits new ones, so a newborn starts at age 0 where it was
 * emitted. Emission walks through the cycle, turning the rate into whole particles and sending out
 * the bursts whose time was passed.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace engine {

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() { gameObject()->world().GetSystem<RenderSystem>().particleSystems.Add(*this); }

void ParticleSystem::OnDisable() {
    if (auto* system = gameObject()->world().FindSystem<RenderSystem>()) system->particleSystems.Remove(*this);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime); }

void ParticleSystem::Play() {
    // A second Play while emitting does not restart the cycle. After Stop it does, and particles
    // still alive remain.
    if (isEmitting()) return;
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0.0f;
    rateCarry_ = 0.0f;
    // Bursts at time 0 go out at once, so a burst shows the frame Play is called.
    RunBursts(0.0f, 0.0f);
}

void ParticleSystem::Stop(bool clear) {
    // playing_ stays set, so isPlaying holds until the last particle dies.
    emitting_ = false;
    if (clear) Clear();
}

void ParticleSystem::Emit(int count) {
    playing_ = true;
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::RunBursts(float from, float to) {
    for (const ParticleBurst& b : bursts) {
        // The start of a span is left out and its end included, so a burst on the border of two
        // steps fires once. Bursts at time 0 therefore need the call with both ends equal, made
        // when a cycle begins.
        const bool due = from == to ? b.time == from : (b.time > from && b.time <= to);
        if (due) Emit(b.count);
    }
}

void ParticleSystem::EmitOne() {
    if (particleCount() >= maxParticles) return;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float turn = 2.0f * std::numbers::pi_v<float> * unit(random_);
    // Uniform over the cone's cap: cos of the polar angle runs from 1 to cos(angle).
    const float cosMax = std::cos(glm::radians(std::clamp(shapeAngle, 0.0f, 180.0f)));
    // Picking the cosine evenly, not the angle, avoids crowding at the axis. With shapeAngle 60,
    // cosMax is 0.5 and cosPolar runs from 0.5 to 1.
    const float cosPolar = 1.0f - unit(random_) * (1.0f - cosMax);
    const float sinPolar = std::sqrt(std::max(0.0f, 1.0f - cosPolar * cosPolar));
    const Vector3 direction(sinPolar * std::cos(turn), cosPolar, sinPolar * std::sin(turn));
    const Vector3 offset = Vector3(direction.x, 0.0f, direction.z) * shapeRadius;

    Particle p;
    p.lifetime = std::max(0.01f, startLifetime);
    p.position = offset;
    p.velocity = direction * startSpeed;
    if (simulationSpace == ParticleSpace::World) {
        const Transform& t = *transform();
        p.position = t.TransformPoint(offset);
        p.velocity = t.rotation() * p.velocity;
    }
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    Vector3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
    // Local particles turn with the emitter, so gravity is turned the opposite way to keep pulling
    // down in the world.
    if (simulationSpace == ParticleSpace::Local) gravity = transform()->InverseTransformDirection(gravity);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!isEmitting()) return;
    float remaining = dt;
    while (remaining > 0.0f && emitting_) {
        // A step is cut at the end of the cycle. With duration 1, cycleTime_ 0.9 and dt 0.3, it
        // runs 0.1, wraps, then runs the other 0.2.
        const float span = duration > 0.0f ? std::min(remaining, duration - cycleTime_) : remaining;
        const float from = cycleTime_;
        cycleTime_ += span;
        remaining -= span;
        rateCarry_ += rateOverTime * span;
        // The fraction is carried over, also across cycles. At rate 10 and steps of 0.016 each
        // adds 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
        const int due = static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<float>(due);
        Emit(due);
        RunBursts(from, cycleTime_);
        if (duration > 0.0f && cycleTime_ >= duration) {
            if (!loop) {
                emitting_ = false;
                break;
            }
            cycleTime_ = 0.0f;
            RunBursts(0.0f, 0.0f);
        }
    }
}

}  // namespace engine
