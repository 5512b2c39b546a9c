#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"

// Leaves a dark mark lying flat on the road wherever something enters its
// volume; the mark fades out over three seconds and goes back to its pool.
class HitRoad : public engine::Component {
public:
    static constexpr float kFadeSeconds = 3.0f;

    engine::Ref<engine::SpriteRenderer> hitObject;
    const engine::Vector3 scale{0.65f, 1.0f, 1.0f};

    void OnTriggerEnter(engine::Collider& other) override;
};
