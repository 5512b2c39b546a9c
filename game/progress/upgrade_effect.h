#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

// The burst over an upgrade button after a purchase: ten icons of the
// upgrade's kind rise and fade, 0.05 s apart; the effect removes itself
// after the tenth.
class UpgradeEffect : public engine::Component {
public:
    static constexpr int kIcons = 10;

    // Copied for every rising icon.
    engine::Ref<engine::Image> imgUpgrade;
    std::shared_ptr<engine::Sprite> heal;
    std::shared_ptr<engine::Sprite> damage;
    std::shared_ptr<engine::Sprite> coin;
    // Seconds between two steps of a rising icon.
    float timeWait = 1.0f;

    // id is the TypeUpgrade value: 0 damage, 1 coin, 2 heal.
    engine::Routine Upgrade(int id);
    // Raises `obj` by y interface units in timePlus steps, fading it, then destroys it.
    engine::Routine MoveRectY(engine::Ref<engine::GameObject> obj, float y, int timePlus);

private:
    std::shared_ptr<engine::Sprite> SpriteFor(int id) const;
};
