/*
 * Turns an animation state and its normalised time into a root offset, a root rotation and four
 * limb angles. Evaluate reads nothing but the component's own fields, so equal fields give an
 * equal pose and no history is kept. Attack and Fall clamp the time and hold their last pose;
 * Idle, Run and Win use its fraction and repeat. Enabling the component puts it in the render
 * system's pose list, whose owner calls Evaluate while building a frame.
 */
#include "engine/render/procedural_pose.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace engine {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// The sizes are compared first because this form of std::equal would read past a shorter b. The
// casts keep negative chars out of std::tolower, where they are undefined.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Floor, unlike truncation, also wraps negative times into range: -0.25 gives 0.75.
float Fraction(float t) { return t - std::floor(t); }

// Flat at both 0 and 1, so joined pieces meet without a kink; expects t within 0 to 1.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

Quaternion AboutX(float degrees) { return glm::angleAxis(glm::radians(degrees), Vector3(1, 0, 0)); }
Quaternion AboutY(float degrees) { return glm::angleAxis(glm::radians(degrees), Vector3(0, 1, 0)); }

// Piecewise smooth curve through (time, value) keys, held flat past the ends.
template <std::size_t N>
float Keyed(const std::array<std::pair<float, float>, N>& keys, float t) {
    if (t <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < N; ++i) {
        if (t <= keys[i].first) {
            // Key times must rise strictly, or this span is zero or negative. With the attack's
            // arm keys, t = 0.15 is halfway to 0.3, so k is 0.5 and the angle -85.
            const float span = keys[i].first - keys[i - 1].first;
            const float k = Smooth((t - keys[i - 1].first) / span);
            return keys[i - 1].second + (keys[i].second - keys[i - 1].second) * k;
        }
    }
    return keys.back().second;
}

}  // namespace

PoseState PoseStateFromName(std::string_view name) {
    constexpr std::array<std::pair<std::string_view, PoseState>, 5> names{{{"idle", PoseState::Idle},
                                                                          {"run", PoseState::Run},
                                                                          {"attack", PoseState::Attack},
                                                                          {"win", PoseState::Win},
                                                                          {"fall", PoseState::Fall}}};
    for (const auto& [text, state] : names) {
        if (SameName(text, name)) return state;
    }
    return PoseState::Idle;
}

PoseOffsets ProceduralPose::Evaluate() const {
    PoseOffsets p;
    const float once = std::clamp(normalizedTime, 0.0f, 1.0f);
    const float loop = Fraction(normalizedTime);
    switch (state) {
        case PoseState::Idle: {
            const float breathe = std::sin(kTau * loop);
            p.rootOffset.y = bobHeight * 0.15f * breathe;
            p.leftArm = p.rightArm = 4.0f * breathe;
            break;
        }
        case PoseState::Run: {
            // One cycle is two strides: a bob per footfall, limbs in opposition.
            const float s = std::sin(kTau * loop);
            // The absolute value gives two rises per cycle, at 0.25 and 0.75, and brings the root
            // back to its resting height at 0 and 0.5.
            p.rootOffset.y = bobHeight * std::abs(s);
            p.rootRotation = AboutX(8.0f);
            p.leftLeg = swingDegrees * s;
            p.rightLeg = -swingDegrees * s;
            // Each arm moves with the opposite leg: at a quarter cycle and 40 degrees, the left
            // leg is at 40, the right arm at 32 and the left arm at -32.
            p.leftArm = -0.8f * swingDegrees * s;
            p.rightArm = 0.8f * swingDegrees * s;
            break;
        }
        case PoseState::Attack: {
            // Wind the sword arm up over the head, slash down, settle.
            constexpr std::array<std::pair<float, float>, 4> arm{{{0.0f, 0.0f}, {0.3f, -170.0f}, {0.55f, 25.0f}, {1.0f, 0.0f}}};
            constexpr std::array<std::pair<float, float>, 4> lean{{{0.0f, 0.0f}, {0.3f, -6.0f}, {0.55f, 14.0f}, {1.0f, 0.0f}}};
            p.rightArm = Keyed(arm, once);
            p.leftArm = -0.15f * p.rightArm;
            // The lean applies first, then the twist, which follows the arm: -17 degrees when the
            // arm is at -170.
            p.rootRotation = AboutY(0.1f * p.rightArm) * AboutX(Keyed(lean, once));
            break;
        }
        case PoseState::Win: {
            // 4t(1 - t) is 0 at both ends and 1 halfway, so jumpHeight is the exact peak and
            // cycles join on the ground.
            p.rootOffset.y = jumpHeight * 4.0f * loop * (1.0f - loop);
            const float wave = 15.0f * std::sin(2.0f * kTau * loop);
            p.leftArm = -160.0f + wave;
            p.rightArm = -160.0f - wave;
            p.leftLeg = p.rightLeg = -20.0f * 4.0f * loop * (1.0f - loop);
            break;
        }
        case PoseState::Fall: {
            // Topples forward about the feet and ends lying flat.
            const float k = Smooth(std::min(once / 0.6f, 1.0f));
            // Squaring k makes the body lag behind the arms: at time 0.3, k is 0.5, so the arms
            // are at -75 degrees but the body only at 22.5. From 0.6 on both hold.
            p.rootRotation = AboutX(90.0f * k * k);
            p.leftArm = p.rightArm = -150.0f * k;
            p.leftLeg = 10.0f * k;
            p.rightLeg = -10.0f * k;
            break;
        }
    }
    return p;
}

void ProceduralPose::OnEnable() { gameObject()->world().GetSystem<RenderSystem>().poses.Add(*this); }

void ProceduralPose::OnDisable() {
    if (auto* system = gameObject()->world().FindSystem<RenderSystem>()) system->poses.Remove(*this);
}

// Passes each limb reference through the clone map; a new reference field needs its own line here.
void ProceduralPose::RemapReferences(const CloneMap& map) {
    leftArm.Remap(map);
    rightArm.Remap(map);
    leftLeg.Remap(map);
    rightLeg.Remap(map);
}

}  // namespace engine
