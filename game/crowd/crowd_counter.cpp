/*
 * Counts the crowd on each late update, projects a point above the leader's head onto the screen
 * and places the badge there. Hiding switches off the badge's children and leaves this object
 * itself alone, so it can show them again later.
 */
#include "game/crowd/crowd_counter.h"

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
    // The leader may or may not be in its own list, and may be down while its object is still
    // active. Three live entries including a fallen leader give 3 - 1 = 2; three without a
    // standing leader give 3 + 1 = 4.
    const bool standing = self->activeInHierarchy() && (!leader->animator || leader->animator->gameObject()->activeSelf());
    if (!leaderListed && standing) ++size;
    if (leaderListed && !standing) --size;
    return size;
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
    const engine::Vector3 head = leader->transform()->position() + engine::Vector3(0.0f, height, 0.0f);
    const engine::Vector3 screen = view->WorldToScreenPoint(head);
    if (screen.z <= 0.0f) {
        ShowBadge(false);
        return;
    }
    ShowBadge(true);
    if (label) label->text = std::to_string(size);
    const float scale = canvas->ScaleFor(engine::Screen::width(), engine::Screen::height());
    if (auto* rect = gameObject()->GetComponent<engine::RectTransform>(); rect && scale > 0.0f) {
        // Converts screen pixels to canvas units: at scale 2, pixel 600 becomes 300.
        rect->anchoredPosition = engine::Vector2(screen.x / scale, screen.y / scale);
    }
}
