#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

class Movement;

// The crowd's size on a badge that floats over the leader's head: the
// leader and every figure still following it. Presentation only; it hides
// with the in-play panel it sits in, while the leader is down, and while
// `shownWith` (the level label, taken down at victory) is hidden.
class CrowdCounter : public engine::Component {
public:
    engine::Ref<Movement> leader;
    engine::Ref<engine::Camera> view;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::GameObject> shownWith;
    // How far above the leader's feet the badge floats, in world units.
    float height = 2.8f;

    void LateUpdate() override;

    // The leader (while standing) and every live figure of its crowd list.
    int CrowdSize() const;

private:
    void ShowBadge(bool shown);
};
