#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

// Keeps the main camera at a fixed height behind the crowd leader, easing
// sideways and forward toward it. Emptying `lookAt` releases the camera.
class Follow : public engine::Component {
public:
    static constexpr float kHeight = 6.43f;
    static constexpr float kDistanceBehind = 11.0f;
    static constexpr float kCatchUp = 5.0f;
    static constexpr float kFieldOfView = 100.0f;

    engine::Ref<engine::Transform> lookAt;
    engine::Vector3 moveVector{0.0f};
    bool startFollow = true;

    void Start() override;
    void Update() override;

    void StartFollow() { startFollow = true; }
};
