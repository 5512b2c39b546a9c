/*
 * Turns a command line into one of four jobs: writing a laid-out scene as a map, laying a map out
 * as a scene, checking the shipped maps, or handing a recording to the replay code. Run parses the
 * arguments, sets the environment and only then builds the world that the other three jobs work
 * on. Check picks the maps, reads the curve and gives each map to a child process, where CheckOne
 * inspects it, plays it and prints one table row. The child's exit status carries the verdict
 * back, and the parent adds up the failures.
 */
#include "tools/level_tool/level_tool.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "app/scenes/scenes.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/serialize/data_file.h"
#include "engine/serialize/data_system.h"
#include "engine/serialize/json_file.h"
#include "engine/serialize/object_dumper.h"
#include "game/content/load_map.h"
#include "tools/level_tool/autopilot.h"
#include "tools/level_tool/child_processes.h"
#include "tools/level_tool/curve.h"
#include "tools/level_tool/map_checker.h"
#include "tools/level_tool/replay_command.h"

namespace level_tool {

namespace {

constexpr const char* kUsage =
    "usage: level_tool record SCENE.json MAP.json --id N --heal H --enemies E [--bonus] [--data DIR]\n"
    "       level_tool layout MAP_NAME SCENE.json [--data DIR]\n"
    "       level_tool check [--maps Map01,Bonus2,...] [--seed N] [--attempts N] [--jobs N] [--no-drive]\n"
    "                        [--damage earned|N,...] [--no-fight] [--shots DIR] [--verbose] [--data DIR]\n"
    "       level_tool replay RECORDING [--until SECONDS] [--dump OUT.json] [--shot OUT.png] [--data DIR]\n";

// Zero can stand for the earned level because Parse refuses typed levels below 1, so the two can't
// collide.
constexpr int kEarned = 0;

struct Options {
    std::vector<std::string> positional;
    std::string dataDir;
    int id = 0;
    int heal = 0;
    int enemies = 0;
    bool bonus = false;
    std::vector<std::string> maps;
    int seed = 1;
    // Runs the autopilot may make on one map; 0: one more than the curve allows.
    int attempts = 0;
    // Maps played at once, each in a process of its own; 0: one per usable processor.
    int jobs = 0;
    bool drive = true;
    bool verbose = false;
    // Where to save a picture of each castle fight; empty, none.
    std::string shots;
    // Damage upgrade levels to fight each castle at; kEarned stands for the
    // level earned by then. Damage 1 shows what the upgrade is worth.
    std::vector<int> damage{kEarned, 1};
    // replay: the moment to stop at, and what to write there.
    std::optional<double> until;
    std::string dump;
    std::string shot;
};

// Walks the arguments once; an option that takes a value consumes the next argument through ++i.
// With no argument after it, such an option falls through to the test for a leading "--" and is
// refused like an unknown one. std::stoi and std::stod throw on text that isn't a number or
// doesn't fit, and the catch turns that into an empty result.
std::optional<Options> Parse(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        try {
            if (a == "--bonus") {
                o.bonus = true;
            } else if (a == "--data" && hasValue) {
                o.dataDir = args[++i];
            } else if (a == "--id" && hasValue) {
                o.id = std::stoi(args[++i]);
            } else if (a == "--heal" && hasValue) {
                o.heal = std::stoi(args[++i]);
            } else if (a == "--enemies" && hasValue) {
                o.enemies = std::stoi(args[++i]);
            } else if (a == "--seed" && hasValue) {
                o.seed = std::stoi(args[++i]);
            } else if (a == "--attempts" && hasValue) {
                // Clamped to at least 1, so a typed 0 means one run and the default 0 stays the
                // mark for "not given".
                o.attempts = std::max(1, std::stoi(args[++i]));
            } else if (a == "--jobs" && hasValue) {
                o.jobs = std::max(1, std::stoi(args[++i]));
            } else if (a == "--shots" && hasValue) {
                o.shots = args[++i];
            } else if (a == "--verbose") {
                o.verbose = true;
            } else if (a == "--no-fight") {
                o.damage.clear();
            } else if (a == "--damage" && hasValue) {
                // The typed list replaces the default one, so "earned,3" gives {0, 3} without the
                // built-in level 1. As --no-fight also just clears the list, whichever of the two
                // options comes later wins.
                o.damage.clear();
                std::stringstream list(args[++i]);
                for (std::string level; std::getline(list, level, ',');) {
                    if (level == "earned") {
                        o.damage.push_back(kEarned);
                    } else if (const int d = std::stoi(level); d >= 1) {
                        o.damage.push_back(d);
                    } else {
                        return std::nullopt;
                    }
                }
            } else if (a == "--until" && hasValue) {
                std::size_t used = 0;
                const double t = std::stod(args[++i], &used);
                // std::stod stops at the first character it can't use, so "12.5s" yields 12.5 with
                // used at 4 of 5 characters and is refused. It also accepts "inf" and "nan", hence
                // the finiteness test.
                if (used != args[i].size() || !std::isfinite(t) || t < 0) return std::nullopt;
                o.until = t;
            } else if (a == "--dump" && hasValue) {
                o.dump = args[++i];
            } else if (a == "--shot" && hasValue) {
                o.shot = args[++i];
            } else if (a == "--no-drive") {
                o.drive = false;
            } else if (a == "--maps" && hasValue) {
                std::stringstream list(args[++i]);
                for (std::string name; std::getline(list, name, ',');) {
                    if (!name.empty()) o.maps.push_back(name);
                }
            } else if (a.starts_with("--")) {
                return std::nullopt;
            } else {
                o.positional.push_back(a);
            }
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return o;
}

bool WriteJson(const std::string& path, const engine::Json& value) {
    std::ofstream out(path);
    // A file that could not be opened leaves the stream failed, and this write then does nothing,
    // so the test below covers that case too.
    out << value.dump(1) << '\n';
    if (out) return true;
    std::cerr << "level_tool: can't write " << path << '\n';
    return false;
}

int Record(engine::World& world, const Options& o) {
    const std::string& scenePath = o.positional[1];
    engine::LoadError why;
    const std::optional<engine::Json> document = engine::ReadDataJson(scenePath, why);
    auto& data = world.GetSystem<engine::DataSystem>();
    if (!document || !data.BuildSceneJson(*document, scenePath)) {
        // The reason is added only when reading failed, because the building step is not given why
        // to fill in.
        std::cerr << "level_tool: can't read the scene " << scenePath << (document ? "" : ": " + why.Line()) << '\n';
        return 1;
    }
    std::vector<engine::Ref<ObjectID>> laidOut;
    for (ObjectID* placed : world.FindObjectsOfType<ObjectID>(true)) laidOut.emplace_back(placed);
    Map map;
    map.InitDataMap(o.id, o.heal, o.enemies, laidOut, o.bonus);
    const engine::TypeInfo* type = data.registry()->Find(typeid(Map));
    if (!WriteJson(o.positional[2], engine::DumpAsset(*type, &map, data.MakeWriteContext()))) return 1;
    std::cout << "recorded " << map.listObject.size() << " objects into " << o.positional[2] << '\n';
    return 0;
}

int Layout(engine::World& world, const Options& o) {
    auto& data = world.GetSystem<engine::DataSystem>();
    auto map = data.LoadAsset<Map>(o.positional[1]);
    engine::GameObject* loaderTemplate = world.LoadTemplate("MapLoader");
    if (!map || !loaderTemplate) {
        std::cerr << "level_tool: can't load the map " << o.positional[1] << " or the MapLoader template\n";
        return 1;
    }
    // Laid out with the loader switched off, so its start does not choose a map of its own.
    auto* loader = world.Instantiate(*loaderTemplate)->GetComponent<LoadMap>();
    loader->SetEnabled(false);
    loader->listDataMap = {map};
    loader->ID = 0;
    loader->LoadDataMap();
    // The loader has to be disabled before this step, as the copy would otherwise be stepped while
    // active. The step has zero length, so the scene is dumped with no time passed.
    world.Step(0.0f);
    if (!WriteJson(o.positional[2], engine::DumpScene(world, data.MakeWriteContext()))) return 1;
    std::cout << "laid out " << map->listObject.size() << " objects into " << o.positional[2] << '\n';
    return 0;
}

// The name a shipped map goes by in the table: its asset's file name.
std::string MapName(bool bonus, int index) {
    char name[16];
    // The index counts from 0 and the names from 1, so index 2 gives Map03, or Bonus3 in the bonus
    // list. Check compares these names with --maps and CheckOne looks them up in the curve, so a
    // change here has to be matched in both.
    std::snprintf(name, sizeof name, bonus ? "Bonus%d" : "Map%02d", index + 1);
    return name;
}

// Writes the game's warnings and errors to standard error as the console does.
class ProblemsToStderr : public engine::LogSink {
public:
    void Write(engine::LogKind kind, std::string_view line) override {
        if (kind == engine::LogKind::Info) return;
        // A string_view need not end in a null character, so its length is passed as the
        // precision, which printf requires to be an int.
        std::fprintf(stderr, "[%s] %.*s\n", engine::LogKindName(kind), static_cast<int>(line.size()), line.data());
    }
};

// Takes eight strings, so numbers are turned into text first and a column without a value gets
// "-". The heading and the rows share it, which keeps the columns aligned.
constexpr const char* kRowFormat = "%-8s %-8s %5s %9s %5s %6s  %-44s %s\n";

// "left" and "fight" columns: the fight at the earned damage level, when fought and won.
std::string LeftColumn(const RunResult& run, const FightResult* earned) {
    if (!earned) return "-";
    char text[32];
    // Whole-number division drops the fraction: 7 left of a crowd of 30 is 700 / 30, shown as "7
    // 23%". A crowd of 0 gives 0% instead of a division by zero.
    const int share = run.crowd > 0 ? earned->crowdLeft * 100 / run.crowd : 0;
    std::snprintf(text, sizeof text, earned->won ? "%d %d%%" : "lost", earned->crowdLeft, share);
    return text;
}

// Checks and plays one shipped map and prints its row; returns whether it passed.
bool CheckOne(engine::World& world, const LoadMap& loader, Autopilot& pilot, const Options& o, const Curve& curve,
              bool bonus, int i) {
    const auto& list = bonus ? loader.listDataMapBonus : loader.listDataMap;
    const std::string name = MapName(bonus, i);
    if (!list[static_cast<std::size_t>(i)]) {
        std::printf(kRowFormat, name.c_str(), "-", "-", "-", "-", "-", "-", "the map does not load");
        return false;
    }
    MapProblems problems = CheckMap(world, loader, *list[static_cast<std::size_t>(i)]);
    const auto entry = curve.maps.find(name);
    // A missing curve entry counts as a problem with the map, so the map isn't played; the default
    // bands only give the code below values to work with.
    if (entry == curve.maps.end()) problems.lines.push_back("the curve has no bands for this map");
    const MapBands bands = entry != curve.maps.end() ? entry->second : MapBands{};
    // Turns the requested levels into real ones and drops repeats. With the default {kEarned, 1},
    // an earned level of 4 gives fights at 4 and 1, while an earned level of 1 gives a single
    // fight. The number of fights is later compared with this list's size.
    std::vector<int> damage;
    for (const int d : o.damage) {
        const int level = d == kEarned ? bands.earnedDamage : d;
        if (std::find(damage.begin(), damage.end(), level) == damage.end()) damage.push_back(level);
    }
    const bool drive = o.drive && problems.ok();
    RunResult run;
    const std::string shot =
        o.shots.empty() || bonus ? "" : (std::filesystem::path(o.shots) / (name + "-castle.png")).string();
    if (drive) run = pilot.Drive({bonus, i}, bonus ? std::vector<int>{} : damage, shot);
    std::vector<std::string> notes = problems.lines;
    if (drive && !run.started) notes.emplace_back("touching Play did not start the run");
    if (drive && run.started && !run.finished) notes.emplace_back("the autopilot did not reach the finish");
    if (drive && run.finished && !bonus && !damage.empty() && run.fights.size() != damage.size()) {
        notes.emplace_back("the castle fight did not begin");
    }
    const bool earnedFought = std::find(o.damage.begin(), o.damage.end(), kEarned) != o.damage.end();
    if (drive) {
        // The bands are judged on a copy, because the row below still prints the fights that may
        // be removed from it.
        RunResult held = run;
        // Bands on the castle hold only when the fight at the earned level was asked for.
        if (!earnedFought) held.fights.clear();
        for (std::string& line : OutsideCurve(bands, curve.maxTries, held)) notes.push_back(std::move(line));
    }
    std::string castle;
    const FightResult* earned = nullptr;
    // Iterates by reference because earned keeps the address of an element, so run.fights must not
    // change until the row is printed. A won fight with damage 3, bossLeft 0, bossHealth 500,
    // crowdLeft 12 and 8.4 seconds reads "d3 won 0/500 left 12 8s".
    for (const FightResult& fight : run.fights) {
        char line[80];
        std::snprintf(line, sizeof line, "%sd%d %s %d/%d left %d %.0fs", castle.empty() ? "" : "; ", fight.damage,
                      fight.won ? "won" : "LOST", fight.bossLeft, fight.bossHealth, fight.crowdLeft,
                      static_cast<double>(fight.seconds));
        castle += line;
        if (earnedFought && fight.damage == bands.earnedDamage) earned = &fight;
    }
    std::string noteText;
    for (const std::string& line : notes) noteText += (noteText.empty() ? "" : "; ") + line;
    if (drive) {
        char crowd[16], tries[16], seconds[16];
        std::snprintf(crowd, sizeof crowd, "%d", run.crowd);
        std::snprintf(tries, sizeof tries, "%d", run.attempts);
        std::snprintf(seconds, sizeof seconds, "%.0f", earned ? static_cast<double>(earned->seconds) : 0.0);
        std::printf(kRowFormat, name.c_str(), run.finished ? "yes" : "NO", crowd, LeftColumn(run, earned).c_str(),
                    tries, earned ? seconds : "-", castle.empty() ? "-" : castle.c_str(), noteText.c_str());
    } else {
        std::printf(kRowFormat, name.c_str(), "-", "-", "-", "-", "-", "-", noteText.empty() ? "ok" : noteText.c_str());
    }
    std::fflush(stdout);
    return notes.empty();
}

int Check(engine::World& world, const Options& o) {
    engine::GameObject* loaderTemplate = world.LoadTemplate("MapLoader");
    const LoadMap* loader = loaderTemplate ? loaderTemplate->GetComponent<LoadMap>() : nullptr;
    if (!loader) {
        std::cerr << "level_tool: can't load the MapLoader template\n";
        return 1;
    }
    struct Chosen {
        bool bonus;
        int index;
    };
    std::vector<Chosen> chosen;
    for (const bool bonus : {false, true}) {
        const auto& list = bonus ? loader->listDataMapBonus : loader->listDataMap;
        for (int i = 0; i < static_cast<int>(list.size()); ++i) {
            const std::string name = MapName(bonus, i);
            if (o.maps.empty() || std::find(o.maps.begin(), o.maps.end(), name) != o.maps.end()) {
                chosen.push_back({bonus, i});
            }
        }
    }
    if (chosen.empty()) {
        std::cerr << "level_tool: no map matches --maps\n";
        return 2;
    }
    std::string error;
    const std::filesystem::path curveFile = world.GetSystem<engine::DataSystem>().dataDir() / "assets/maps/Curve.json";
    const std::optional<Curve> curve = ReadCurve(curveFile, error);
    if (!curve) {
        std::cerr << "level_tool: " << error << '\n';
        return 1;
    }
    // By default the pilot gets one run more than the curve allows: with maxTries at 10 it may
    // make 11, so a map just over the limit can still finish and be measured against it.
    Autopilot pilot(o.dataDir, static_cast<std::uint32_t>(o.seed), o.attempts > 0 ? o.attempts : curve->maxTries + 1);
    pilot.SetVerbose(o.verbose);
    std::printf(kRowFormat, "map", "finished", "crowd", "left", "tries", "fight",
                "castle (damage, won, boss left/health, crowd left, s)", "problems");
    // The heading is written out before any child starts, since a child that copies this process
    // would copy the unwritten buffer too and could print it again.
    std::fflush(stdout);
    int failures = 0;
    const int count = static_cast<int>(chosen.size());
    const int jobs = std::min(o.jobs > 0 ? o.jobs : UsableProcessors(), count);
    // Each map is checked in a process of its own, several at once: the
    // game's state lives in globals (the store, the random generator, the
    // level instance), so processes, not threads; a crash fails its map only.
    // Rows come out in map order.
    RunInChildren(
        count, jobs,
        [&](int k) {
            // The game's info lines (one per tap, per recycled figure:
            // hundreds of thousands a check) are not the tool's report.
            engine::Log::SetConsoleEnabled(o.verbose);
            // With --verbose the console is on and prints problems itself, so the sink is added
            // only when the console is off; otherwise they would appear twice.
            if (!o.verbose) engine::Log::AddSink(std::make_unique<ProblemsToStderr>());
            const Chosen& map = chosen[static_cast<std::size_t>(k)];
            return CheckOne(world, *loader, pilot, o, *curve, map.bonus, map.index) ? 0 : 1;
        },
        [&](int k, const ChildOutput& child) {
            std::fputs(child.err.c_str(), stderr);
            std::fputs(child.out.c_str(), stdout);
            // Statuses 0 and 1 are verdicts, and CheckOne has printed the row by then. Another
            // status gets a row made here: 3 reads "the check crashed (exit status 3)" and a
            // negative one "could not be checked".
            if (child.status != 0 && child.status != 1) {
                const Chosen& map = chosen[static_cast<std::size_t>(k)];
                const std::string why = child.status < 0 ? "could not be checked"
                                                         : "the check crashed (exit status " +
                                                               std::to_string(child.status) + ")";
                std::printf(kRowFormat, MapName(map.bonus, map.index).c_str(), "-", "-", "-", "-", "-", "-",
                            why.c_str());
            }
            failures += child.status == 0 ? 0 : 1;
            std::fflush(stdout);
        });
    std::printf("%d of %d maps passed\n", count - failures, count);
    return failures == 0 ? 0 : 1;
}

}  // namespace

// A failed parse leaves all four flags false, and so does a wrong number of positional arguments,
// so both end in the usage text and exit code 2. The exact counts also let each command index its
// arguments without checking again.
int Run(const std::vector<std::string>& args) {
    const std::optional<Options> options = Parse(args);
    const bool record = options && options->positional.size() == 3 && options->positional[0] == "record";
    const bool layout = options && options->positional.size() == 3 && options->positional[0] == "layout";
    const bool check = options && options->positional.size() == 1 && options->positional[0] == "check";
    const bool replay = options && options->positional.size() == 2 && options->positional[0] == "replay";
    if (!record && !layout && !check && !replay) {
        std::cerr << kUsage;
        return 2;
    }
    // The game's sound is not what the tool is about: no sound device is needed.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Replay runs the game as a separate process, so it returns before a world is built here; the
    // audio setting above reaches that process through the environment.
    if (replay) {
        return Replay({options->positional[1], options->until, options->dump, options->shot, options->dataDir});
    }
    // Pictures are drawn off-screen, with no display server.
    if (options && !options->shots.empty()) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::World world;
    varnok::RegisterScenes(world, options->dataDir);
    if (check) return Check(world, *options);
    return record ? Record(world, *options) : Layout(world, *options);
}

}  // namespace level_tool
