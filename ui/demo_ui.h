#pragma once

#include "engine/core/component.h"

// Test buttons that open one frame of each kind through FrameShow.
class DemoUI : public engine::Component {
public:
    void ShowConfirm();
    void ShowNotice();
    void ShowRate();
};
