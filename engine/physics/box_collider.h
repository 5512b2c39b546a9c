#pragma once

#include "engine/core/math.h"
#include "engine/physics/collider.h"

namespace engine {

// A box in the object's local frame: centre and size are scaled with the
// object. It takes part in physics while enabled on an active object. A box
// that moves farther than its own length in one fixed step is swept along
// the way, so it meets whatever it passed on the way.
class BoxCollider : public Collider {
public:
    Vector3 center{0.0f};
    Vector3 size{1.0f};

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
