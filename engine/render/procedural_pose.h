#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class Transform;

enum class PoseState { Idle, Run, Attack, Win, Fall };

// Names as animation states give them ("idle", "run", "attack", "win",
// "fall"); anything else reads as Idle.
PoseState PoseStateFromName(std::string_view name);

// How a figure's model is bent this frame, relative to its resting layout.
struct PoseOffsets {
    Vector3 rootOffset{0.0f};
    Quaternion rootRotation = IdentityRotation();
    // Swing of each limb about its joint's local x axis, degrees; positive
    // swings the limb backwards (its tip towards -z).
    float leftArm = 0.0f;
    float rightArm = 0.0f;
    float leftLeg = 0.0f;
    float rightLeg = 0.0f;
};

// The look of an animation state, drawn procedurally: run bob and limb
// swing, attack swing, win jump, fall. The animation side writes the state
// and its normalised time each frame; the renderer bends the model from them
// without touching the transforms the game sees. Limbs are joints: each turns
// about its own origin, so a limb's mesh hangs below it as a child.
class ProceduralPose final : public Component {
public:
    PoseState state = PoseState::Idle;
    // 0 at the start of the state, 1 at its end; looping states keep counting.
    float normalizedTime = 0.0f;

    Ref<Transform> leftArm;
    Ref<Transform> rightArm;
    Ref<Transform> leftLeg;
    Ref<Transform> rightLeg;

    float bobHeight = 0.12f;
    float swingDegrees = 40.0f;
    float jumpHeight = 0.7f;

    // Called every frame per figure: the name is looked up only when it changes.
    void SetPose(std::string_view stateName, float time) {
        if (stateName != poseName_ || state != poseNameState_) {
            poseName_ = stateName;
            state = PoseStateFromName(stateName);
            poseNameState_ = state;
        }
        normalizedTime = time;
    }

    PoseOffsets Evaluate() const;

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    std::string poseName_;  // the last name SetPose looked up, and what it gave
    PoseState poseNameState_ = PoseState::Idle;
};

}  // namespace engine
