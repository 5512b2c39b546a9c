#pragma once

#include "engine/core/component.h"

// The boot scene's only behaviour: hands over to the level scene.
class StartScene : public engine::Component {
public:
    void Start() override;
};
