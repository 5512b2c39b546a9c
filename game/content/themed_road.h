#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"

// A piece of track laid by a map: the theme in use dresses its road surface
// and the ground beside it when the level starts, like the road renderers
// the theme manager holds itself.
class ThemedRoad : public engine::Component {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> road;
    std::vector<engine::Ref<engine::MeshRenderer>> ground;
};
