#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

// One button of the level list. Its label holds the level number (one-based)
// and is the button's only record of it. Levels not completed yet are locked:
// not interactable, showing only the lock. A tap replays the level in
// picked-level mode.
class ButtonLevel : public engine::Component {
public:
    engine::Ref<engine::Text> txtLevel;
    engine::Ref<engine::GameObject> iconLock;

    void Start() override;
    // Stores the level as "levelChoose", turns picked-level mode on and loads the level scene.
    void OnClickLevel();

    bool locked() const { return locked_; }

private:
    void SetLocked(bool locked);
    bool locked_ = false;
};
