/*
 * A constant no: drawing here keeps to window units, without scaling.
 */
#include "engine/platform/screen.h"

namespace engine {

bool WindowDrawsAtDevicePixelRatio() { return false; }

}  // namespace engine
