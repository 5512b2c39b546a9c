#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point{0.0f};
    // Points from the other collider towards the receiving one.
    Vector3 normal{0.0f};
    // Negative while the two overlap.
    float separation = 0.0f;
};

// What the receiving side learns about a new contact between two solid colliders.
struct Collision {
    Ref<Collider> collider;  // the other side; null once it is destroyed
    std::vector<ContactPoint> contacts;

    GameObject* gameObject() const;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

}  // namespace engine
