#pragma once

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// The chest room's animation parameters; a value's name is the parameter's name.
enum class KeyAnim { OpenChest = 0, Start = 1 };
const char* KeyAnimName(KeyAnim key);

// One chest of the chest room. Opening it sets its animator's bool
// "OpenChest"; the opening clip calls ShowOpen, which swaps the closed look
// for objOpen (the open chest and its prize).
class Chest : public engine::Component {
public:
    engine::Ref<engine::GameObject> objOpen;
    // The prize won.
    engine::Ref<engine::Text> txtCoin;
    // The closed chest.
    engine::Ref<engine::Image> icon;
    bool isOpen = false;
    engine::Ref<engine::Animator> anim;

    void ShowOpen();
};
