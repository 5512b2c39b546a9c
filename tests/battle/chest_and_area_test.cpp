/*
 * Tests two pieces of battle scenery in small worlds built by hand: a chest whose lid swings open
 * before coins burst out, and a marker that gives random points in a rectangle. The chest fixture
 * builds the tree the component works on, with a template coin under a parent that also receives
 * the copies. Time is advanced in stages to check that the lid comes before the coins. The area
 * test seeds the random generator, so its points repeat from run to run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/scenes/scenes.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/battle/chest_win.h"
#include "game/battle/random_position.h"
#include "tests/support/test_world.h"

namespace {

class ChestWinTest : public testing_support::TestWorld {
protected:
    ChestWinTest() {
        varnok::RegisterScenes(world);
        engine::GameObject* root = world.CreateGameObject("Chest");
        chest = root->AddComponent<ChestWin>();
        engine::GameObject* lid = world.CreateGameObject("Lid");
        lid->transform()->SetParent(root->transform(), false);
        chest->nap = lid;
        engine::GameObject* coins = world.CreateGameObject("Coins");
        coins->transform()->SetParent(root->transform(), false);
        engine::GameObject* coin = world.CreateGameObject("Coin");
        coin->transform()->SetParent(coins->transform(), false);
        // A trigger, so the copies fly free of each other and keep their push.
        auto* box = coin->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        auto* body = coin->AddComponent<engine::Rigidbody>();
        // Gravity is off on the template, so gravity on a copy shows that the burst switched it
        // on.
        body->useGravity = false;
        chest->coin = coin;
        coinParent = coins->transform();
    }

    // The template coin is a child too, so an unopened chest counts 1.
    int CoinCount() const { return static_cast<int>(coinParent->childCount()); }

    engine::Ref<ChestWin> chest;
    engine::Ref<engine::Transform> coinParent;
};

TEST_F(ChestWinTest, LidSwingsOpenThenFortyCoinsFlyUpAlongTheDiagonal) {
    chest->OpenChest();
    RunFor(0.4f);
    EXPECT_EQ(CoinCount(), 1) << "no coin before the lid is open";
    RunFor(0.2f);
    const engine::Vector3 lid = chest->nap->transform()->localEulerAngles();
    // 270 degrees is a quarter turn backwards from 0, reached by 0.6 s.
    EXPECT_NEAR(lid.x, 270.0f, 0.5f);
    RunFor(1.0f);
    ASSERT_EQ(CoinCount(), 1 + ChestWin::kBurstCoins);
    // Child 0 is the template coin, which gets neither gravity nor push, so the check starts at
    // the first copy.
    for (int i = 1; i < CoinCount(); ++i) {
        auto* body = coinParent->GetChild(i)->gameObject()->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->useGravity);
        const engine::Vector3 v = body->velocity();
        EXPECT_FLOAT_EQ(v.x, v.z) << "coin " << i;
    }
}

TEST_F(ChestWinTest, SecondOpeningBurstsFortyMore) {
    chest->OpenChest();
    RunFor(1.5f);
    chest->OpenChest();
    RunFor(1.5f);
    // Coins of the first burst stay under the parent, so the second burst adds to them.
    EXPECT_EQ(CoinCount(), 1 + 2 * ChestWin::kBurstCoins);
}

class RandomPositionTest : public testing_support::TestWorld {};

TEST_F(RandomPositionTest, PointsStayInTheRectangleAtTheMarkersHeight) {
    auto* marker = world.CreateGameObject("Area")->AddComponent<RandomPosition>();
    marker->transform()->SetPosition({2.0f, -2.5f, 100.0f});
    marker->xDistance = 4.0f;
    marker->zDistance = 3.0f;
    engine::Random::InitState(7);
    const auto points = marker->RandomInArea(200);
    ASSERT_EQ(points.size(), 200u);
    // The marker is the low corner of the area, not its centre: x runs from 2 to 2 + 4 = 6 and z
    // from 100 to 100 + 3 = 103.
    for (const auto& p : points) {
        EXPECT_GE(p.x, 2.0f);
        EXPECT_LE(p.x, 6.0f);
        EXPECT_GE(p.z, 100.0f);
        EXPECT_LE(p.z, 103.0f);
        EXPECT_FLOAT_EQ(p.y, -2.5f);
    }
    EXPECT_TRUE(marker->RandomInArea(0).empty());
    EXPECT_TRUE(marker->RandomInArea(-3).empty());
}

}  // namespace
