/*
 * Tells the type registry which names in data stand for the physics components, their settings and
 * the constraint values, binding each field name to a member pointer.
 */
#include "engine/physics/register_physics_types.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/serialize/type_builder.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& registry) {
    registry.Register<BoxCollider>("BoxCollider")
        .Field("isTrigger", &BoxCollider::isTrigger)
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size);
    // Single axes are separate bits and the last three names are unions of them: FreezePosition is
    // 2 + 4 + 8 = 14, FreezeRotation 16 + 32 + 64 = 112, and FreezeAll 126.
    registry.Enum<RigidbodyConstraints>("RigidbodyConstraints")
        .Value("None", RigidbodyConstraints::None)
        .Value("FreezePositionX", RigidbodyConstraints::FreezePositionX)
        .Value("FreezePositionY", RigidbodyConstraints::FreezePositionY)
        .Value("FreezePositionZ", RigidbodyConstraints::FreezePositionZ)
        .Value("FreezeRotationX", RigidbodyConstraints::FreezeRotationX)
        .Value("FreezeRotationY", RigidbodyConstraints::FreezeRotationY)
        .Value("FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ)
        .Value("FreezePosition", RigidbodyConstraints::FreezePosition)
        .Value("FreezeRotation", RigidbodyConstraints::FreezeRotation)
        .Value("FreezeAll", RigidbodyConstraints::FreezeAll);
    // Velocity and pending force are left out, being state of the running simulation rather than
    // settings.
    registry.Register<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("constraints", &Rigidbody::constraints);
}

}  // namespace engine
