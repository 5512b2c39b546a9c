#pragma once

#include <string>
#include <vector>

namespace level_tool {

// Level authoring from the command line:
//   record SCENE.json MAP.json --id N --heal H --enemies E [--bonus]
//       every placeable object (ObjectID) of a laid-out scene file, in scene
//       order, becomes a map file
//   layout MAP_NAME SCENE.json
//       lays the data map "MAP_NAME" (e.g. maps/Map03) out with the shipped
//       map loader and writes the result as a scene file to inspect
//   check [...]
//       checks and plays every shipped map
//   replay RECORDING [--until T] [--dump OUT] [--shot OUT]
//       replays a recording headless (replay_command.h)
// All take --data DIR for the data folder. Returns the process exit code.
int Run(const std::vector<std::string>& args);

}  // namespace level_tool
