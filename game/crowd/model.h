#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

// Where gear hangs on a character model.
class Model : public engine::Component {
public:
    engine::Ref<engine::Transform> head;
    engine::Ref<engine::Transform> left;
    engine::Ref<engine::Transform> right;
};
