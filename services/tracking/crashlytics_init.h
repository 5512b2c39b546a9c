#pragma once

#include "engine/core/component.h"

// Brings up the outside-services kit (analytics, messaging, crash reporting)
// when it starts: checks the kit's dependencies and, when all are available,
// creates its default app; otherwise says why in the log.
class CrashlyticsInit : public engine::Component {
public:
    void Start() override;
};
