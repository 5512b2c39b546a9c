/*
 * Gathers what a recording states about a run's start, so that a replay can begin the same way.
 * PinStart has to fill in a missing seed and clock first; RecordingHeader then puts the options
 * and the stored preferences into one JSON object. In main, DataFolderHash runs on another thread,
 * so the header is made with an empty hash and dataHash is set in the object before the line is
 * written.
 */
#include "app/varnok/recording_header.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/varnok/prefs_dump.h"
#include "engine/core/random.h"
#include "engine/device/wall_clock.h"
#include "engine/prefs/player_prefs.h"
#include "engine/serialize/data_file.h"
#include "program_version.h"

namespace varnok {

namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// FNV-1a's step taken eight bytes at a time (little-endian words, then the
// last bytes one by one): a few milliseconds for the shipped data.
void Mix(std::uint64_t& hash, const char* bytes, std::size_t size) {
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word = 0;
        // Going from byte 7 down leaves bytes[i] in the lowest eight bits whatever the host's byte
        // order. A size of 20 makes two such words and four single steps.
        for (int b = 7; b >= 0; --b) word = word << 8 | static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(b)]);
        hash ^= word;
        hash *= kFnvPrime;
    }
    for (; i < size; ++i) {
        hash ^= static_cast<unsigned char>(bytes[i]);
        hash *= kFnvPrime;
    }
}

}  // namespace

std::string ProgramVersion() { return VARNOK_PROGRAM_VERSION; }

std::string DataFolderHash(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() == ".py") continue;
        files.push_back(fs::relative(it->path(), folder, ec).generic_string());
    }
    // Directory iteration has no specified order, and the hash depends on the order in which files
    // are mixed in.
    std::sort(files.begin(), files.end());
    std::uint64_t hash = kFnvOffset;
    std::vector<char> bytes;
    for (const std::string& file : files) {
        std::ifstream in(fs::path(folder) / file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        const std::string size = std::to_string(bytes.size());
        // The + 1 takes in the closing zero byte, which marks where the path ends and the size
        // begins; the size in turn fixes how many content bytes follow.
        Mix(hash, file.c_str(), file.size() + 1);
        Mix(hash, size.c_str(), size.size() + 1);
        Mix(hash, bytes.data(), bytes.size());
    }
    char text[32];
    std::snprintf(text, sizeof text, "fnv64:%016llx", static_cast<unsigned long long>(hash));
    return text;
}

void PinStart(Options& options) {
    if (!options.seed) options.seed = engine::Random::kDefaultSeed;
    if (options.clock.empty()) {
        std::string now = engine::WallClock::Format(engine::WallClock::Now());
        // Turns the space between date and time into the T of the form that --clock takes.
        std::replace(now.begin(), now.end(), ' ', 'T');
        options.clock = now;
    }
}

nlohmann::json RecordingHeader(const Options& options, const std::string& dataHash) {
    nlohmann::json start = {
        {"version", ProgramVersion()},
        {"seed", options.seed.value_or(engine::Random::kDefaultSeed)},
        {"clock", options.clock},
        {"window", {options.windowWidth, options.windowHeight}},
        {"dataHash", dataHash},
        {"prefs", DumpPrefs(engine::PlayerPrefs::Entries())},
    };
    if (!options.sdkConfigFile.empty()) {
        engine::LoadError why;
        // A settings file that cannot be read leaves sdkConfig out, and the rest of the header
        // stands.
        if (auto settings = engine::ReadDataJson(options.sdkConfigFile, why)) {
            start["sdkConfig"] = nlohmann::json::parse(settings->dump());
        }
    }
    // Tests whether an id was given, not its value, so id 0 is recorded too.
    if (options.openedFromNotification) start["openedFromNotification"] = *options.openedFromNotification;
    return {{"recording", std::move(start)}};
}

}  // namespace varnok
