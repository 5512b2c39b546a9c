/*
 * Replays a recording by running the game program on a temporary script. Replay copies the
 * recording's text, adds the requested dump and shot and a final quit at the chosen moment, and
 * RunGame starts the game with that script and waits for it. The game's exit code becomes the
 * result, and the script is removed afterwards.
 */
#include "tools/level_tool/replay_command.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

extern char** environ;

namespace level_tool {

namespace {

// Where the recording's frames end: the sum of their lengths, in order, as
// the game's runner sums them.
double RecordingEnd(const std::string& text) {
    std::istringstream in(text);
    double end = 0.0;
    for (std::string line; std::getline(in, line);) {
        // With exceptions off, a line that isn't valid JSON gives a discarded value, which is no
        // object, so it adds nothing to the sum.
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("frame") && j.contains("step") && j["step"].is_number()) {
            end += static_cast<double>(j["step"].get<float>());
        }
    }
    return end;
}

std::string Line(const char* key, const std::string& value, double at) {
    return nlohmann::json{{"t", at}, {key, value}}.dump() + "\n";
}

int RunGame(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::cerr << "level_tool: can't start the game " << args[0] << '\n';
        return 1;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    // A game killed by signal 11 gives 139, as a shell reports it.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int Replay(const ReplayRequest& request) {
    std::ifstream in(request.file, std::ios::binary);
    std::error_code ec;
    if (!in || std::filesystem::is_directory(request.file, ec)) {
        std::cerr << "level_tool: can't read the recording " << request.file << '\n';
        return 1;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Without a closing newline the first added line would join the recording's last one.
    if (!text.empty() && text.back() != '\n') text += '\n';
    // The moment's actions after the recording's own lines, then the end of the run.
    const double at = request.until.value_or(RecordingEnd(text));
    if (!request.dump.empty()) text += Line("dump", request.dump, at);
    if (!request.shot.empty()) text += Line("shot", request.shot, at);
    // Comes last, since dump and shot carry the same moment.
    text += Line("app", "quit", at);

    // The process id keeps replays running at the same time from sharing a script.
    const std::filesystem::path script =
        std::filesystem::temp_directory_path(ec) / ("level_tool-replay-" + std::to_string(getpid()) + ".jsonl");
    // The temporary stream closes at the end of this condition, before the game is started on the
    // script.
    if (!(std::ofstream(script, std::ios::binary) << text)) {
        std::cerr << "level_tool: can't write the replay's script " << script.string() << '\n';
        return 1;
    }
    std::vector<std::string> args = {VARNOK_GAME_PROGRAM, "--headless", "--script", script.string()};
    if (!request.shot.empty()) args.push_back("--render");
    if (!request.dataDir.empty()) args.insert(args.end(), {"--data", request.dataDir});
    const int status = RunGame(args);
    std::filesystem::remove(script, ec);
    return status;
}

}  // namespace level_tool
