/*
 * Works out afresh in each LateUpdate how many figures the crowd has and where its badge belongs.
 * The world point from BadgePoint is projected to the screen, divided by the canvas scale and
 * clamped to the margins. CrowdSize has to come first: it gives 0 without a leader, which ends the
 * update before BadgePoint uses the leader unchecked.
 */
#include "game/crowd/crowd_counter.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "game/crowd/movement.h"

int CrowdCounter::CrowdSize() const {
    if (!leader) return 0;
    const engine::GameObject* self = leader->gameObject();
    bool leaderListed = false;
    int size = 0;
    for (const auto& figure : leader->listAddPlayer) {
        if (!figure || !figure->activeInHierarchy()) continue;
        leaderListed = leaderListed || figure.get() == self;
        ++size;
    }
    // A leader whose animator object is switched off counts as down even while its own object is
    // active.
    const bool standing = self->activeInHierarchy() && (!leader->animator || leader->animator->gameObject()->activeSelf());
    // The leader may or may not be in its own list, so these lines count it once if standing and
    // not at all if down: four others listed give 5, and five entries including a fallen leader
    // give 4.
    if (!leaderListed && standing) ++size;
    if (leaderListed && !standing) --size;
    return size;
}

engine::Vector3 CrowdCounter::BadgePoint() const {
    const engine::Vector3 at = leader->transform()->position();
    // Smaller z is further back. A leader at 10 with figures at 9 and 8.5 puts the point at 7.9;
    // with no figures it is 9.4.
    float rear = at.z;
    for (const auto& figure : leader->listAddPlayer) {
        if (figure && figure->activeInHierarchy()) rear = std::min(rear, figure->transform()->position().z);
    }
    return engine::Vector3(at.x, at.y, rear - behind);
}

void CrowdCounter::ShowBadge(bool shown) {
    for (int i = 0; i < transform()->childCount(); ++i) transform()->GetChild(i)->gameObject()->SetActive(shown);
}

void CrowdCounter::LateUpdate() {
    const int size = CrowdSize();
    if (size <= 0 || !view || !canvas || (shownWith && !shownWith->activeInHierarchy())) {
        ShowBadge(false);
        return;
    }
    const engine::Vector3 screen = view->WorldToScreenPoint(BadgePoint());
    if (screen.z <= 0.0f) {
        ShowBadge(false);
        return;
    }
    ShowBadge(true);
    if (label) label->text = std::to_string(size);
    const float scale = canvas->ScaleFor(engine::Screen::width(), engine::Screen::height());
    auto* rect = gameObject()->GetComponent<engine::RectTransform>();
    if (!rect || scale <= 0.0f) return;
    const engine::Vector2 room(static_cast<float>(engine::Screen::width()) / scale,
                               static_cast<float>(engine::Screen::height()) / scale);
    // The inner max keeps the upper bound from dropping below the lower one, which std::clamp
    // doesn't allow: a room 200 wide gives 80, raised to 120.
    const float x = std::clamp(screen.x / scale, sideMargin, std::max(sideMargin, room.x - sideMargin));
    const float y = std::clamp(screen.y / scale, bottomMargin, std::max(bottomMargin, room.y));
    rect->anchoredPosition = engine::Vector2(x, y);
}
