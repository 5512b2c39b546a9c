/*
 * Passes each clip event to the linked boss as a single call, or drops it when no boss is linked;
 * the log names the event, not the move it starts.
 */
#include "game/battle/animation_enent.h"

#include "engine/core/log.h"

void AnimationEnent::throwLeft() {
    engine::Log::Info("throw left!!");
    if (def) def->ThrowBoomRight();
}

void AnimationEnent::throwRight() {
    engine::Log::Info("throw right!!");
    if (def) def->ThrowBoomDone();
}

void AnimationEnent::throwDone() {
    engine::Log::Info("throw done!!");
    if (def) def->ThrowBoomLeft();
}

void AnimationEnent::lightStart() {
    if (def) def->LightDone();
}

void AnimationEnent::lightDone() {
    if (def) def->Light();
}
