/*
 * Checks the body offsets that ProceduralPose works out from a pose name and a time, and the
 * particle counts, playback state and positions of ParticleSystem. The pose test needs no world:
 * it calls SetPose and then Evaluate. The particle tests set up a system, start it with Play, Emit
 * or waking, step the world and look at what is alive.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "engine/render/procedural_pose.h"
#include "tests/support/test_world.h"

namespace {

using engine::ParticleSystem;
using engine::PoseState;
using engine::ProceduralPose;
using engine::Vector3;

TEST(ProceduralPose, EachStateHasItsShape) {
    ProceduralPose pose;
    struct Case {
        const char* name;
        float time;
        float lift;        // root raised by
        float rightArm;    // degrees, negative is forwards and up
        float tipForward;  // degrees the root leans forward
    };
    // Heights and swings that scale with the pose's own fields are computed from those fields, so
    // changed defaults don't break the table. The two run rows differ by one whole cycle and must
    // match, while an attack past its end stays at rest instead of starting again.
    const Case cases[] = {
        {"idle", 0.0f, 0.0f, 0.0f, 0.0f},
        {"run", 0.25f, pose.bobHeight, 0.8f * pose.swingDegrees, 8.0f},  // mid-stride: highest, limbs furthest
        {"Run", 1.25f, pose.bobHeight, 0.8f * pose.swingDegrees, 8.0f},  // looping, any case
        {"attack", 0.3f, 0.0f, -170.0f, -6.0f},                          // wound up
        {"attack", 2.0f, 0.0f, 0.0f, 0.0f},                              // done, held at rest
        {"win", 0.5f, pose.jumpHeight, -160.0f, 0.0f},                   // top of the jump, arms up
        {"fall", 1.0f, 0.0f, -150.0f, 90.0f},                            // lying flat
        {"dance", 0.25f, 0.15f * pose.bobHeight, 4.0f, 0.0f},            // unknown: idle, breathing in
    };
    for (const Case& c : cases) {
        pose.SetPose(c.name, c.time);
        const engine::PoseOffsets p = pose.Evaluate();
        EXPECT_NEAR(p.rootOffset.y, c.lift, 1e-4f) << c.name << " " << c.time;
        EXPECT_NEAR(p.rightArm, c.rightArm, 1e-3f) << c.name << " " << c.time;
        const Vector3 up = p.rootRotation * Vector3(0, 1, 0);
        // Measures how far the rotated up vector tips from y towards +z: (0,1,0) gives 0 degrees
        // and (0,0,1) gives 90. A backward lean comes out negative, as in the wound-up attack.
        const float lean = glm::degrees(std::atan2(up.z, up.y));
        EXPECT_NEAR(lean, c.tipForward, 0.5f) << c.name << " " << c.time;
    }
    pose.SetPose("run", 0.25f);
    const engine::PoseOffsets stride = pose.Evaluate();
    EXPECT_FLOAT_EQ(stride.leftLeg, -stride.rightLeg);
    EXPECT_FLOAT_EQ(stride.leftArm, -stride.rightArm);
    EXPECT_GT(stride.leftLeg * stride.leftArm, -1e9f);
    EXPECT_LT(stride.leftLeg * stride.leftArm, 0.0f);  // each arm swings against its leg
}

class ParticleTest : public testing_support::TestWorld {
protected:
    // Made inactive, so the setting is in place when it wakes.
    ParticleSystem* System(bool playOnAwake = false) {
        engine::GameObject* o = world.CreateGameObject("effect");
        o->SetActive(false);
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->playOnAwake = playOnAwake;
        o->SetActive(true);
        return ps;
    }
};

TEST_F(ParticleTest, ContinuousEmissionFollowsTheRateAndLifetime) {
    ParticleSystem* ps = System();
    ps->rateOverTime = 30.0f;
    ps->startLifetime = 0.5f;
    ps->duration = 5.0f;
    ps->Play();
    RunFor(0.25f);
    // 30 per second for a quarter of a second is 7.5, so either 7 or 8 is right.
    EXPECT_NEAR(ps->particleCount(), 7, 1);
    RunFor(1.0f);  // steady state: rate x lifetime
    EXPECT_NEAR(ps->particleCount(), 15, 1);
    // A plain Stop ends the emission but lets live particles finish. The longest any can last is
    // 0.5 seconds, so after 0.6 none is left and the system no longer counts as playing.
    ps->Stop();
    EXPECT_TRUE(ps->isPlaying());  // the last ones still showing
    RunFor(0.6f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, BurstsFireEachCycleWhileLoopingAndOnceOtherwise) {
    for (bool loop : {true, false}) {
        ParticleSystem* ps = System();
        ps->rateOverTime = 0.0f;
        // Far longer than the test runs, so no particle dies and the count is the sum of the
        // bursts fired.
        ps->startLifetime = 10.0f;
        ps->duration = 1.0f;
        ps->loop = loop;
        ps->bursts = {{0.0f, 20}, {0.5f, 5}};
        ps->Play();
        EXPECT_EQ(ps->particleCount(), 20) << "a burst at 0 shows at once";
        RunFor(0.55f);
        EXPECT_EQ(ps->particleCount(), 25);
        RunFor(1.0f);
        // At 1.55 seconds a looping system is 0.55 into its second cycle and has fired 20 and 5
        // twice, which makes 50. Without looping it ended at 1 second with 25.
        EXPECT_EQ(ps->particleCount(), loop ? 50 : 25) << "loop " << loop;
        EXPECT_EQ(ps->isEmitting(), loop);
    }
}

TEST_F(ParticleTest, PlayOnAwakeCapAndStopWithClear) {
    ParticleSystem* ps = System(true);
    EXPECT_TRUE(ps->isEmitting());  // awake at creation
    ps->maxParticles = 12;
    // Half a second at this rate would make 500 particles, so the count of 12 comes from the cap.
    ps->rateOverTime = 1000.0f;
    RunFor(0.5f);
    EXPECT_EQ(ps->particleCount(), 12);
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    // A direct Emit adds particles even after the system was stopped and cleared.
    ps->Emit(3);
    EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(ParticleTest, WorldSpaceParticlesStayBehindAMovingEmitterLocalOnesComeAlong) {
    for (auto space : {engine::ParticleSpace::World, engine::ParticleSpace::Local}) {
        ParticleSystem* ps = System();
        ps->simulationSpace = space;
        // With no speed and no radius the particle starts exactly at the emitter and has no
        // sideways motion of its own, so x depends on the simulation space alone.
        ps->startSpeed = 0.0f;
        ps->shapeRadius = 0.0f;
        ps->transform()->SetPosition(Vector3(5, 0, 0));
        ps->Emit(1);
        ps->transform()->SetPosition(Vector3(50, 0, 0));
        Step();
        const Vector3 stored = ps->particles().front().position;
        // A local position is relative to the emitter and has to go through its present transform,
        // which gives 50. A world position is already final and stays at 5, where it was emitted.
        const Vector3 placed = space == engine::ParticleSpace::World ? stored : ps->transform()->TransformPoint(stored);
        EXPECT_FLOAT_EQ(placed.x, space == engine::ParticleSpace::World ? 5.0f : 50.0f);
    }
}

}  // namespace
