#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}
struct Map;
class LoadMap;

namespace level_tool {

// What is wrong with one map as authored, found without playing it: template
// numbers the loader's list does not hold, a track without a finish line, and
// coins or keys that lie inside an obstacle standing at rest.
struct MapProblems {
    std::vector<std::string> lines;
    bool ok() const { return lines.empty(); }
};

// Lays `map` out with the loader's templates in `world` (switched off, so it
// chooses nothing itself) and inspects what it placed.
MapProblems CheckMap(engine::World& world, const LoadMap& loader, const Map& map);

}  // namespace level_tool
