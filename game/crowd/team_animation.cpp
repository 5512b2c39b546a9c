#include "game/crowd/team_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/crowd/drag.h"
#include "game/crowd/movement.h"

// Looked up on wake-up rather than at start, so a group that joins in the
// frame its figures are created can already set them running.
void TeamAnimation::Awake() {
    if (!animator) animator = gameObject()->GetComponentInChildren<engine::Animator>(true);
}

void TeamAnimation::Die(std::function<void()> callBack) {
    engine::GameObject& figure = *gameObject();
    if (auto* body = figure.GetComponent<engine::Rigidbody>()) engine::Destroy(body, kStripDelay);
    if (auto* box = figure.GetComponent<engine::BoxCollider>()) engine::Destroy(box, kStripDelay);
    if (auto* drag = figure.GetComponent<Drag>()) engine::Destroy(drag, kStripDelay);
    if (auto* movement = figure.GetComponent<Movement>()) engine::Destroy(movement, kStripDelay);
    if (callBack) callBack();
}

engine::Animator* FigureAnimator(engine::GameObject& figure) {
    if (auto* leader = figure.GetComponent<Movement>()) return leader->animator.get();
    if (auto* team = figure.GetComponent<TeamAnimation>()) return team->animator.get();
    return nullptr;
}
