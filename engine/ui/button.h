#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

// Runs its click listeners when tapped or clicked while interactable.
class Button final : public Selectable {
public:
    UiEvent onClick;

    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace engine
