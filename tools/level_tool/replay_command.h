#pragma once

#include <optional>
#include <string>

namespace level_tool {

// level_tool replay FILE [--until T] [--dump OUT] [--shot OUT] [--data DIR]:
// plays a recording headless with the game itself (the varnok program built
// beside this tool) and stops at T seconds of the recorded run's unscaled
// time, or where the recording ends; there it dumps the state to OUT (as a
// script's dump action does) and draws the screen to a PNG. The game says in
// one line when the data folder or the program differs from the recorded
// run's, and one line per fault in the recording, and replays anyway.
struct ReplayRequest {
    std::string file;
    std::optional<double> until;
    std::string dump;
    std::string shot;
    std::string dataDir;
};

// The exit code: the game's, or 1 when the recording cannot be read or the game cannot be started.
int Replay(const ReplayRequest& request);

}  // namespace level_tool
