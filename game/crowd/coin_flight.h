#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

// A picked-up coin flying from where it lay on the track to the coin
// counter: a copy of `coin` (an inactive interface image under this object,
// which sits at the screen's bottom-left corner) starts at the coin's place
// on screen, glides in an arc to `target` in `seconds` of game time and is
// gone, and the counter swells for a moment as it lands. Presentation only:
// the coin is counted when it is picked up, not when it lands.
class CoinFlight : public engine::Component {
public:
    engine::Ref<engine::Camera> view;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::GameObject> coin;
    engine::Ref<engine::RectTransform> target;
    float seconds = 0.5f;

    // Sends one coin off from a world point; nothing when it is behind the view.
    void Launch(const engine::Vector3& from);
};
