#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

class Movement;

// The crowd's size on a badge just behind the crowd: under its rear-most
// figure on screen, over track the crowd has already run, so it never hides
// what comes up ahead nor the fight at the castle. Its children are the
// badge, drawn below this object's own point. Presentation only; it hides
// with the in-play panel it sits in, while the leader is down, and while
// `shownWith` (the level label, taken down at victory) is hidden.
class CrowdCounter : public engine::Component {
public:
    engine::Ref<Movement> leader;
    engine::Ref<engine::Camera> view;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::GameObject> shownWith;
    // How far behind the rear-most figure the badge's point lies, in world units.
    float behind = 0.6f;
    // The badge's point stays this far inside the screen's edges, in canvas
    // units: clear of the bottom banner, and whole at the sides.
    float bottomMargin = 300.0f;
    float sideMargin = 120.0f;

    void LateUpdate() override;

    // The leader (while standing) and every live figure of its crowd list.
    int CrowdSize() const;
    // The world point the badge hangs from: behind the crowd's rear-most
    // live figure, on the leader's line.
    engine::Vector3 BadgePoint() const;

private:
    void ShowBadge(bool shown);
};
