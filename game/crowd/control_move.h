#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/input/touch.h"
#include "engine/tween/tween_handle.h"

#include <unordered_map>

class Movement;

// The turns of a crowd's figure models towards a steering side, each 0.1 s
// there and 0.1 s back, kept per model so a drag held over many frames keeps
// the figures turned.
class CrowdTurn {
public:
    void Turn(Movement& crowd, float angle);

private:
    struct Running {
        engine::Ref<engine::Transform> model;
        engine::TweenHandle toSide;
        float angle = 0.0f;
    };
    // By model, so a frame's turn finds each figure's state without a search.
    std::unordered_map<const engine::Transform*, Running> running_;
};

// Steers the crowd leader sideways with a one-finger drag, between two track
// limits, and turns the crowd's models briefly towards the steering side.
class ControlMove : public engine::Component {
public:
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Transform> tranLimitL;
    engine::Ref<engine::Transform> tranLimitR;
    // The largest sideways step of one frame, in world units.
    float minSpeed = 5.0f;
    // Sideways world units per screen width of finger travel.
    float normalSpeed = 7.0f;
    // Share of the remaining distance to the target covered each frame.
    float smoothMove = 0.7f;
    engine::Touch touch;
    float speed = 0.0f;
    engine::Vector3 targetMove{0.0f};
    float limitL = 0.0f;
    float limitR = 0.0f;

    void Start() override;
    void Update() override;

    void RotatePlayer(float angle);

private:
    bool SteeringBlocked() const;
    // The leader's list itself, so figures that join later turn too.
    engine::Ref<Movement> listPlayer;
    CrowdTurn turns_;
};

// Turns every figure of a crowd list towards a side and back.
void TurnCrowd(Movement& crowd, float angle);
