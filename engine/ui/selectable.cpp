/*
 * Decides whether a control takes presses and which tint it shows; pressed_ holds from an accepted
 * OnPointerDown until OnPointerUp or OnDisable.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    // Starts at the control's own object, so a CanvasGroup there counts too; groups that are not
    // enabled are passed over.
    for (const Transform* t = transform(); t; t = t->parent()) {
        for (const CanvasGroup* group : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (group->enabled() && !group->interactable) return false;
        }
    }
    return true;
}

Color Selectable::StateTint() const {
    if (!IsInteractable()) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

bool Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return false;
    pressed_ = true;
    return true;
}

void Selectable::OnPointerUp(const PointerEventData&) { pressed_ = false; }

}  // namespace engine
