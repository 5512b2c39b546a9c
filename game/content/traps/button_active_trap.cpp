/*
 * Fires a group of movers, scalers and rotators when a tagged crowd collider enters the trigger.
 * OnTriggerEnter filters by tag and by isActived, then StartActive does the releasing.
 */
#include "game/content/traps/button_active_trap.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/content/movers/settings_check.h"

void ButtonActiveTrap::OnTriggerEnter(engine::Collider& other) {
    if (isActived) return;
    if (!other.CompareTag("MainPlayer") && !other.CompareTag("IndividualPlayer")) return;
    StartActive();
    isActived = true;
}

// Does not consult isActived, so calling it directly releases the group again.
void ButtonActiveTrap::StartActive() {
    if (buttonMove) {
        buttonMove->Move();
    } else {
        bool warned = false;
        // A missing button is reported, but the rest of the group is still released.
        SettingsCheck(*this, "ButtonActiveTrap", warned).Present("buttonMove", false).Passed();
    }
    for (const auto& scale : objectScale) {
        if (scale) scale->ScaleObject();
    }
    for (const auto& rotation : objectRotation) {
        if (rotation) rotation->Move();
    }
    for (const auto& move : objectMove) {
        if (move) move->Move();
    }
}
