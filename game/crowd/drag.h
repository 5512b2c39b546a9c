#pragma once

#include "engine/core/component.h"

// Marks a figure as draggable; removed together with the figure's physics.
class Drag : public engine::Component {};
