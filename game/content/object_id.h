#pragma once

#include "engine/core/component.h"

// The number of a placeable template: its one-based position in the map
// loader's template list.
class ObjectID : public engine::Component {
public:
    int ID = 0;
};
