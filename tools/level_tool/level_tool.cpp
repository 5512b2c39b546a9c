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
#include "tools/level_tool/map_checker.h"
#include "tools/level_tool/replay_command.h"

namespace level_tool {

namespace {

constexpr const char* kUsage =
    "usage: level_tool record SCENE.json MAP.json --id N --heal H --enemies E [--bonus] [--data DIR]\n"
    "       level_tool layout MAP_NAME SCENE.json [--data DIR]\n"
    "       level_tool check [--maps Map01,Bonus2,...] [--seed N] [--attempts N] [--jobs N] [--no-drive]\n"
    "                        [--damage earned|N,...] [--no-fight] [--verbose] [--data DIR]\n"
    "       level_tool replay RECORDING [--until SECONDS] [--dump OUT.json] [--shot OUT.png] [--data DIR]\n";

constexpr int kEarned = 0;

// The damage upgrade level a player can have bought by the start of normal
// level `level` (1 is the first), counted low: every earlier level won once
// at the first coin level's payout of 330 coins, all of it spent on damage,
// and nothing from picked-up coins, rewarded videos, bonus levels, chests or
// the daily calendar. Going from damage level d to d + 1 costs 100 + 200 (d - 1),
// so reaching level D costs 100 (D - 1)^2 in all.
int EarnedDamage(int level) {
    const long long coins = 330LL * std::max(0, level - 1);
    int damage = 1;
    while (100LL * damage * damage <= coins) ++damage;
    return damage;
}

struct Options {
    std::vector<std::string> positional;
    std::string dataDir;
    int id = 0;
    int heal = 0;
    int enemies = 0;
    bool bonus = false;
    std::vector<std::string> maps;
    int seed = 1;
    int attempts = 60;
    // Maps played at once, each in a process of its own; 0: one per usable processor.
    int jobs = 0;
    bool drive = true;
    bool verbose = false;
    // Damage upgrade levels to fight each castle at; kEarned stands for the level earned by then.
    std::vector<int> damage{kEarned};
    // replay: the moment to stop at, and what to write there.
    std::optional<double> until;
    std::string dump;
    std::string shot;
};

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
                o.attempts = std::max(1, std::stoi(args[++i]));
            } else if (a == "--jobs" && hasValue) {
                o.jobs = std::max(1, std::stoi(args[++i]));
            } else if (a == "--verbose") {
                o.verbose = true;
            } else if (a == "--no-fight") {
                o.damage.clear();
            } else if (a == "--damage" && hasValue) {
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
    world.Step(0.0f);
    if (!WriteJson(o.positional[2], engine::DumpScene(world, data.MakeWriteContext()))) return 1;
    std::cout << "laid out " << map->listObject.size() << " objects into " << o.positional[2] << '\n';
    return 0;
}

// The name a shipped map goes by in the table: its asset's file name.
std::string MapName(bool bonus, int index) {
    char name[16];
    std::snprintf(name, sizeof name, bonus ? "Bonus%d" : "Map%02d", index + 1);
    return name;
}

// Writes the game's warnings and errors to standard error as the console does.
class ProblemsToStderr : public engine::LogSink {
public:
    void Write(engine::LogKind kind, std::string_view line) override {
        if (kind == engine::LogKind::Info) return;
        std::fprintf(stderr, "[%s] %.*s\n", engine::LogKindName(kind), static_cast<int>(line.size()), line.data());
    }
};

constexpr const char* kRowFormat = "%-8s %-9s %5s %8s %8s %8s  %-32s %s\n";

// Checks and plays one shipped map and prints its row; returns whether it passed.
bool CheckOne(engine::World& world, const LoadMap& loader, Autopilot& pilot, const Options& o, bool bonus, int i) {
    const auto& list = bonus ? loader.listDataMapBonus : loader.listDataMap;
    const std::string name = MapName(bonus, i);
    if (!list[static_cast<std::size_t>(i)]) {
        std::printf(kRowFormat, name.c_str(), "-", "-", "-", "-", "-", "-", "the map does not load");
        return false;
    }
    const MapProblems problems = CheckMap(world, loader, *list[static_cast<std::size_t>(i)]);
    const int earned = EarnedDamage(i + 1);
    std::vector<int> damage = o.damage;
    for (int& d : damage) d = d == kEarned ? earned : d;
    for (std::size_t k = damage.size(); k-- > 1;) {
        if (std::find(damage.begin(), damage.begin() + static_cast<std::ptrdiff_t>(k), damage[k]) !=
            damage.begin() + static_cast<std::ptrdiff_t>(k)) {
            damage.erase(damage.begin() + static_cast<std::ptrdiff_t>(k));
        }
    }
    RunResult run;
    if (o.drive && problems.ok()) run = pilot.Drive({bonus, i}, bonus ? std::vector<int>{} : damage);
    std::string notes;
    for (const std::string& line : problems.lines) notes += (notes.empty() ? "" : "; ") + line;
    if (o.drive && problems.ok() && !run.finished) notes = "the autopilot did not reach the finish";
    // A fight lost at the damage level earned by then fails the map; other levels are measured only.
    std::string castle;
    for (const FightResult& fight : run.fights) {
        char line[64];
        std::snprintf(line, sizeof line, "%sd%d: %s %d/%d %.0f", castle.empty() ? "" : "; ", fight.damage,
                      fight.won ? "won" : "LOST", fight.bossLeft, fight.bossHealth,
                      static_cast<double>(fight.seconds));
        castle += line;
        if (!fight.won && fight.damage == earned &&
            std::find(o.damage.begin(), o.damage.end(), kEarned) != o.damage.end()) {
            notes += (notes.empty() ? "" : "; ") + std::string("the castle is lost at damage level ") +
                     std::to_string(earned);
        }
    }
    if (run.finished && !bonus && !damage.empty() && run.fights.size() != damage.size()) {
        notes += (notes.empty() ? "" : "; ") + std::string("the castle fight did not begin");
    }
    if (o.drive && problems.ok()) {
        std::printf("%-8s %-9s %5d %8.1f %8.1f %8d  %-32s %s\n", name.c_str(), run.finished ? "yes" : "NO",
                    run.crowd, static_cast<double>(run.length), static_cast<double>(run.seconds), run.attempts,
                    castle.empty() ? "-" : castle.c_str(), notes.c_str());
    } else {
        std::printf(kRowFormat, name.c_str(), "-", "-", "-", "-", "-", "-", notes.empty() ? "ok" : notes.c_str());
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
    Autopilot pilot(o.dataDir, static_cast<std::uint32_t>(o.seed), o.attempts);
    pilot.SetVerbose(o.verbose);
    std::printf(kRowFormat, "map", "finished", "crowd", "length", "seconds", "attempts",
                "castle (damage: won, boss left/health, s)", "problems");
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
            if (!o.verbose) engine::Log::AddSink(std::make_unique<ProblemsToStderr>());
            const Chosen& map = chosen[static_cast<std::size_t>(k)];
            return CheckOne(world, *loader, pilot, o, map.bonus, map.index) ? 0 : 1;
        },
        [&](int k, const ChildOutput& child) {
            std::fputs(child.err.c_str(), stderr);
            std::fputs(child.out.c_str(), stdout);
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
    if (replay) {
        return Replay({options->positional[1], options->until, options->dump, options->shot, options->dataDir});
    }
    engine::World world;
    varnok::RegisterScenes(world, options->dataDir);
    if (check) return Check(world, *options);
    return record ? Record(world, *options) : Layout(world, *options);
}

}  // namespace level_tool
