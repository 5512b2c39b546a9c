#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/battle/defender.h"

// Sits on the boss model and turns the events of his animation clips into
// the boss's next move. The table is crossed on purpose: the event raised at
// the end of one throw starts the next one, so the clips throw left and
// right in turn, and the end of one fire call starts the next.
class AnimationEnent : public engine::Component {
public:
    engine::Ref<Defender> def;

    void throwLeft();
    void throwRight();
    void throwDone();
    void lightStart();
    void lightDone();
};
