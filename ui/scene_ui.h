#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

// Null-safe steps on a scene's panels and labels: a reference the scene
// left empty (or whose object is gone) is skipped.
namespace SceneUi {

inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

inline void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

// A panel shown and hidden through its canvas, its object staying active.
inline void SetCanvasShown(const engine::Ref<engine::GameObject>& panel, bool shown) {
    if (!panel) return;
    if (auto* canvas = panel->GetComponent<engine::Canvas>()) canvas->SetEnabled(shown);
}

}  // namespace SceneUi
