#pragma once

#include "engine/core/component.h"

namespace engine {

class Rigidbody;

// A volume that takes part in physics. A trigger only reports overlaps; a
// solid collider also blocks dynamic bodies.
class Collider : public Component {
public:
    bool isTrigger = false;

    // The nearest enabled body on this object or one of its ancestors, or
    // null for a collider that belongs to no body.
    Rigidbody* attachedRigidbody() const;
};

}  // namespace engine
