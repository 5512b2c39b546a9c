#pragma once

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

class LevelDetail;

// The victory sequence of the level controller: the crowd runs back and
// cheers, the hero jumps to the castle's foot and grows, the king is flung
// out (or the bonus chest opens), the camera makes its final move and
// fireworks go off until the scene is left; 5 s after the hero has risen the
// controller's ShowWinUI follows. Every timer belongs to the controller, so
// none outlives its scene.
class VictorySequence {
public:
    void Win(LevelDetail& level);
    // A few fireworks over the castle, again every second while the scene lasts.
    void RandomFireWork(LevelDetail& level);

private:
    void LandHero(LevelDetail& level, engine::Ref<engine::GameObject> hero);
    void RaiseHero(LevelDetail& level, engine::Ref<engine::GameObject> hero);

    // The hero's index in the crowd list and the spot it jumps to, both taken
    // when the victory starts.
    int ran = 0;
    engine::Vector3 posJump{0.0f};
    bool fanfarePlayed = false;
};
