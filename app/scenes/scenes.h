#pragma once

#include <string>

#include "store/scene_index.h"

namespace engine {
class World;
}

namespace varnok {

// Makes the world load its scenes, templates and data assets from the data
// folder (see engine::ResolveDataDir), with the boot scene and the level
// scene from their scene files.
void RegisterScenes(engine::World& world, const std::string& dataDir = {});

}  // namespace varnok
