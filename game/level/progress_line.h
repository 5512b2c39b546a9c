#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {
class Slider;
}

// Fills the progress bar as the leader closes in on the finish line; the
// bar keeps its last value once the leader is past it. Without an `EndLine`
// set in the scene it takes the object tagged "FinishLine" the map placed.
class ProgressLine : public engine::Component {
public:
    engine::Ref<engine::Transform> Player;
    engine::Ref<engine::Transform> EndLine;
    engine::Ref<engine::Slider> slider;
    float maxDistance = 0.0f;

    void Start() override;
    void Update() override;

    void setProgress(float p);
};
