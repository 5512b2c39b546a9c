#pragma once

#include "engine/core/math.h"
#include "engine/physics/collider.h"

namespace engine {

// A box in the object's local frame: centre and size are scaled with the
// object. It takes part in physics while enabled on an active object.
class BoxCollider : public Collider {
public:
    Vector3 center{0.0f};
    Vector3 size{1.0f};

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
