/*
 * Lets shared start-up code call all three in a page without effect.
 */
#include "engine/platform/gl_driver_warmup.h"

namespace engine {

void StartGlDriverWarmUp() {}

void FinishGlDriverWarmUp() {}

void EndGlDriverWarmUp() {}

}  // namespace engine
