#pragma once

#include "engine/core/component.h"

// Lets the mouse drag its object across the screen: while a press that began
// on the object's box is held, the object sits under the pointer.
class MouseDrag1 : public engine::Component {
public:
    void Update() override;

private:
    bool PressedOnBox() const;
    bool dragging_ = false;
};
