#include "game/content/load_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

#include "common/saturating.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/content/level_setup.h"
#include "store/game_data.h"
#include "store/time_play.h"

void LoadMap::Start() {
    GameData* data = GameData::instance.get();
    const int level = data ? data->GetLevel() : 0;
    const int picked = data ? data->GetLevelChoose() : 0;
    const bool clickLevel = TimePlay::instance && TimePlay::instance->isClickLevel;
    if (clickLevel) {
        // The chosen level counts from 1, so choice 1 plays map 0.
        LoadDataMap(NormalMapIndex(GameCommon::SaturatingAdd(picked, -1)), listDataMap);
    } else if (level == 0 || level % 5 != 0) {
        LoadDataMap(NormalMapIndex(level), listDataMap);
    } else {
        // Levels 5, 10, 15 and so on draw a random bonus map. An empty list is left for MapAt to
        // reject.
        LoadDataMap(engine::Random::Range(0, static_cast<int>(listDataMapBonus.size())), listDataMapBonus);
    }
}

// With 30 maps, level 34 gives 30 - 10 + 34 % 30 % 10 = 24, and level 40 starts over at 20. With
// only 4 maps all 4 repeat. The test for count 0 also prevents a division by zero.
int LoadMap::NormalMapIndex(int level) const {
    const int count = static_cast<int>(listDataMap.size());
    if (level < count || count == 0) return level;
    const int replayed = std::min(kReplayedMaps, count);
    return count - replayed + (level - count) % replayed;
}

void LoadMap::LoadDataMap(int id, const std::vector<engine::AssetPtr<Map>>& data) {
    ClearContainer();
    const Map* map = MapAt(id, data);
    if (!map) return;
    if (LevelSetup* level = LevelSetup::current.get()) level->TakeMap(*map);
    PlaceObjects(*map);
}

void LoadMap::LoadDataMap() {
    ClearContainer();
    if (const Map* map = MapAt(ID, listDataMap)) PlaceObjects(*map);
}

// A map that could not be loaded is played as the next one in the list that
// could, so a broken file costs the player that track, not a run down an
// endless empty plain. Only an empty list, or one where nothing loaded,
// leaves the track empty.
const Map* LoadMap::MapAt(int id, const std::vector<engine::AssetPtr<Map>>& data) const {
    const int count = static_cast<int>(data.size());
    for (int step = 0; id >= 0 && id < count && step < count; ++step) {
        const int k = (id + step) % count;
        if (!data[k]) continue;
        if (step > 0) {
            engine::Log::Error("[LoadMap] Map " + std::to_string(id) + " of " + std::to_string(count) +
                               " could not be loaded; map " + std::to_string(k) + " is played in its place");
        }
        return data[k].get();
    }
    engine::Log::Error("[LoadMap] No map " + std::to_string(id) + " among " + std::to_string(count) +
                       " maps; the track stays empty");
    return nullptr;
}

void LoadMap::ClearContainer() {
    engine::GameObject* container = ObjectMap.get();
    if (!container) return;
    // Switched off at once: the old track must not meet the new one before the end of the frame.
    const std::vector<engine::Transform*> children = container->transform()->children();
    for (engine::Transform* child : children) {
        child->gameObject()->SetActive(false);
        engine::Destroy(child->gameObject());
    }
}

void LoadMap::PlaceObjects(const Map& map) {
    engine::Transform* container = ObjectMap ? ObjectMap->transform() : nullptr;
    // Positions are finite (the data reader refuses others), so their floors are too.
    std::map<std::array<float, 3>, int> atSpot;
    std::size_t placed = 0;
    std::size_t heaped = 0;
    std::size_t beyond = 0;
    for (const ObjectInfo& info : map.listObject) {
        const int index = GameCommon::SaturatingAdd(info.id, -1);
        if (index < 0 || index >= static_cast<int>(listObjectTmp.size()) || !listObjectTmp[index]) {
            engine::Log::Error("[LoadMap] Map " + std::to_string(map.ID) + " places template " +
                               std::to_string(info.id) + ", which the template list does not hold");
            continue;
        }
        int& here = atSpot[{std::floor(info.position.x), std::floor(info.position.y), std::floor(info.position.z)}];
        if (here >= kMaxObjectsAtOneSpot) {
            ++heaped;
            continue;
        }
        if (placed >= kMaxMapObjects) {
            ++beyond;
            continue;
        }
        ++here;
        ++placed;
        // Placed as it is created, so its colliders never stand at the template's origin.
        gameObject()->world().Instantiate(*listObjectTmp[index]->gameObject(), info.position,
                                          engine::EulerToQuaternion(info.rotation), container);
    }
    const std::string mapName = "[LoadMap] Map " + std::to_string(map.ID);
    if (heaped > 0) {
        engine::Log::Error(mapName + " heaps " + std::to_string(heaped) + " more objects on spots already holding " +
                           std::to_string(kMaxObjectsAtOneSpot) + "; they are not placed");
    }
    if (beyond > 0) {
        engine::Log::Error(mapName + " places " + std::to_string(placed + beyond) + " objects; only the first " +
                           std::to_string(kMaxMapObjects) + " are placed");
    }
}
