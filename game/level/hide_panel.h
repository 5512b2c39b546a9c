#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

// A close control's action for panels no controller closes: hides `panel`.
class HidePanel : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;

    void Hide();
};
