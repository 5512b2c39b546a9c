#include <gtest/gtest.h>

#include <string>

#include "app/scenes/scenes.h"
#include "engine/core/world.h"
#include "game/content/load_map.h"
#include "tests/support/test_world.h"

namespace {

class ShippedMapsTest : public testing_support::TestWorld {
protected:
    ShippedMapsTest() { varnok::RegisterScenes(world); }

    LoadMap* Loader() {
        engine::GameObject* loader = world.LoadTemplate("MapLoader");
        return loader ? loader->GetComponent<LoadMap>() : nullptr;
    }

    static float FinishZ(const Map& map, int finishId) {
        for (const ObjectInfo& info : map.listObject) {
            if (info.id == finishId) return info.position.z;
        }
        return -1.0f;
    }
};

TEST_F(ShippedMapsTest, TemplateNumbersRunInListOrder) {
    LoadMap* loader = Loader();
    ASSERT_NE(loader, nullptr);
    ASSERT_GE(loader->listObjectTmp.size(), 10u);
    for (std::size_t k = 0; k < loader->listObjectTmp.size(); ++k) {
        ASSERT_TRUE(loader->listObjectTmp[k]);
        EXPECT_EQ(loader->listObjectTmp[k]->ID, static_cast<int>(k) + 1) << loader->listObjectTmp[k]->gameObject()->name;
    }
}

TEST_F(ShippedMapsTest, EveryMapPlacesKnownTemplatesAndEndsAtAFinishLine) {
    LoadMap* loader = Loader();
    ASSERT_NE(loader, nullptr);
    ASSERT_EQ(loader->listDataMap.size(), 30u);
    ASSERT_EQ(loader->listDataMapBonus.size(), 6u);
    int finishId = 0;
    for (std::size_t k = 0; k < loader->listObjectTmp.size(); ++k) {
        if (loader->listObjectTmp[k]->gameObject()->CompareTag("FinishLine")) finishId = static_cast<int>(k) + 1;
    }
    ASSERT_NE(finishId, 0);

    float previousLength = 0.0f;
    for (const auto* list : {&loader->listDataMap, &loader->listDataMapBonus}) {
        const bool bonus = list == &loader->listDataMapBonus;
        for (const auto& map : *list) {
            ASSERT_TRUE(map);
            SCOPED_TRACE("map " + std::to_string(map->ID));
            EXPECT_EQ(map->isBonusLevel, bonus);
            for (const ObjectInfo& info : map->listObject) {
                EXPECT_GE(info.id, 1);
                EXPECT_LE(info.id, static_cast<int>(loader->listObjectTmp.size()));
            }
            const float length = FinishZ(*map, finishId);
            EXPECT_GT(length, 0.0f);
            if (!bonus) {
                EXPECT_GT(length, previousLength);
                EXPECT_GT(map->healDef, 0);
                EXPECT_GT(map->numEnemy, 0);
                previousLength = length;
            }
        }
    }
}

}  // namespace
