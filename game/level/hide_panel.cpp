#include "game/level/hide_panel.h"

#include "engine/ui/canvas.h"

void HidePanel::Hide() {
    if (!panel) return;
    // A panel drawn by a canvas of its own is opened through that canvas, so it is closed there too.
    if (auto* canvas = panel->GetComponent<engine::Canvas>()) {
        canvas->SetEnabled(false);
    } else {
        panel->SetActive(false);
    }
}
