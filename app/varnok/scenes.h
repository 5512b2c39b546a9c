#pragma once

namespace engine {
class World;
}

namespace varnok {

inline constexpr int kBootSceneIndex = 0;
inline constexpr int kLevelSceneIndex = 1;

// Registers the boot scene and the level scene with the world.
void RegisterScenes(engine::World& world);

}  // namespace varnok
