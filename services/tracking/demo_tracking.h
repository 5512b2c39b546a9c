#pragma once

#include "engine/core/component.h"

// Two buttons of the tracking test scene, each sending one event.
class DemoTracking : public engine::Component {
public:
    void OnButtonTracking1();
    void OnButtonTracking2();
};
