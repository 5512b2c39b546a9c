#pragma once

namespace varnok {

// Told of every frame a runner steps: just before, with the frame's length,
// and just after.
class FrameListener {
public:
    virtual ~FrameListener() = default;
    virtual void BeforeStep(float seconds) = 0;
    virtual void AfterStep() = 0;
};

}  // namespace varnok
