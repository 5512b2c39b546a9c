#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/serialize/codec.h"
#include "game/content/map.h"
#include "game/content/object_id.h"

// Builds the level's track when the level scene starts: picks the map for the
// level about to be played, places its objects under one container and hands
// the map's fight values to the level controller. Must start before the level
// controller, which reads bonusLevel in its own Start.
class LoadMap : public engine::Component {
public:
    // The map the authoring form lays out.
    int ID = 0;
    std::vector<engine::Ref<ObjectID>> listObjectTmp;
    engine::Ref<engine::GameObject> ObjectMap;
    std::vector<engine::AssetPtr<Map>> listDataMap;
    std::vector<engine::AssetPtr<Map>> listDataMapBonus;

    // Past the last normal map the game goes on through the last few maps
    // again, in order, while the level number keeps counting.
    static constexpr int kReplayedMaps = 10;
    // The most objects one map places, and the most it places in any one
    // cube of 1 x 1 x 1 units (bounded by whole units); the shipped maps place
    // at most 152, never more than 2 in a cube. Each placed object costs its
    // components (about 10 KB), and every pair of overlapping colliders a
    // contact record of the physics library's (about 0.9 KB), so objects
    // heaped at one spot grow with their square: 2,000 coins at one spot held
    // 2.8 GB. Objects past either limit are skipped, in the map's order, and
    // each limit that was reached is said in one line.
    static constexpr std::size_t kMaxMapObjects = 500;
    static constexpr int kMaxObjectsAtOneSpot = 8;

    void Start() override;
    // The normal map that plays level `level` (zero-based).
    int NormalMapIndex(int level) const;

    void LoadDataMap(int id, const std::vector<engine::AssetPtr<Map>>& data);
    // Authoring: lays listDataMap[ID] out without touching the level controller.
    void LoadDataMap();

private:
    const Map* MapAt(int id, const std::vector<engine::AssetPtr<Map>>& data) const;
    void ClearContainer();
    void PlaceObjects(const Map& map);
};
