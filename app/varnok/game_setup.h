#pragma once

#include "app/varnok/options.h"

namespace engine {
class World;
}

namespace varnok {

// What both runners do around a run of the game: process-wide settings
// first, then the world's data, scenes and systems, and an orderly end.
class GameSetup {
public:
    // Log file, random seed, data folder, preferences store and the shader
    // program cache beside it, analytics file, outside-SDK settings and sound device.
    static void Prepare(const Options& options);
    // Sounds and built-in icons made in the background, editor data and scenes, clip events
    // through the reflection registry, the screen size.
    static void Install(engine::World& world, const Options& options);
    // Quit notifications, the store saved and closed, the sound device closed.
    static void Shutdown(engine::World& world);
};

}  // namespace varnok
