#pragma once

#include "engine/core/component.h"

// A marker that trap scenes carry; it does nothing by itself.
class TrapChangeParent : public engine::Component {};
