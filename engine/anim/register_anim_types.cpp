/*
 * Registers Animator under its type name, binding two data members as fields and the two trigger
 * methods as calls that take a string name.
 */
#include "engine/anim/register_anim_types.h"

#include "engine/anim/animator.h"
#include "engine/serialize/type_builder.h"

namespace engine {

void RegisterAnimTypes(TypeRegistry& registry) {
    registry.Register<Animator>("Animator")
        .Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("ResetTrigger", &Animator::ResetTrigger);
}

}  // namespace engine
