#include "game/crowd/team_animation.h"

#include "engine/core/game_object.h"

// Looked up on wake-up rather than at start, so a group that joins in the
// frame its figures are created can already set them running.
void TeamAnimation::Awake() {
    if (!animator) animator = gameObject()->GetComponentInChildren<engine::Animator>(true);
}
