/*
 * Registers the canvas with the world's UiSystem while enabled and works out its scale.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace engine {

float Canvas::ScaleFor(int width, int height) const {
    // A screen or reference without area gives a neutral scale.
    if (width <= 0 || height <= 0 || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float byWidth = std::log2(static_cast<float>(width) / referenceResolution.x);
    const float byHeight = std::log2(static_cast<float>(height) / referenceResolution.y);
    // With width doubled, height unchanged and match 0.5: 2^(1 + (0 - 1) * 0.5) = 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

void Canvas::OnEnable() { gameObject()->world().GetSystem<UiSystem>().AddCanvas(*this); }

void Canvas::OnDisable() {
    // Unlike enabling, this copes with a world that has no UiSystem.
    if (auto* system = gameObject()->world().FindSystem<UiSystem>()) system->RemoveCanvas(*this);
}

}  // namespace engine
