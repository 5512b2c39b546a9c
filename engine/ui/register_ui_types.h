#pragma once

namespace engine {

class TypeRegistry;

// The interface components with their editor fields, so scene files and
// templates can lay out panels: canvas, rect layout, images (built-in
// sprites or textures by name), texts, buttons with click bindings,
// sliders and layout groups.
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine
