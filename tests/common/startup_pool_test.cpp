/*
 * Checks when a PoolManager fills its startup pools, that it does so once, and what becomes of a
 * second manager. ManagerScene registers a scene with one configured manager; loading it and then
 * stepping a frame separates pools made during the load from those made by the first frame. The
 * `placed` list keeps a Ref to each manager's object in load order, so a test can see which one
 * stayed. Since a manager outlives scene loads, a test that wants a new first one has to destroy
 * the old one.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <vector>

#include "common/pool_manager.h"
#include "engine/core/world.h"
#include "tests/support/test_world.h"

using namespace engine;
using GameCommon::PoolManager;
using GameCommon::StartupPool;
using GameCommon::StartupPoolMode;

namespace {

class StartupPoolTest : public testing_support::TestWorld {
protected:
    StartupPoolTest() {
        coin = world.CreateTemplate("Coin");
        spark = world.CreateTemplate("Spark");
        // An empty scene to move to, so that whatever remains afterwards survived the load by
        // itself.
        world.RegisterScene(0, {"empty", [](World&) {}});
    }

    // Scene `index` holds one manager with the given mode and pools.
    void ManagerScene(int index, StartupPoolMode mode, std::vector<StartupPool> pools) {
        // Mode and pools are captured by value, because the scene is built after this function has
        // returned. They are assigned after AddComponent, so a manager in WhenCreated mode has to
        // read them later in the load, not while it is being added.
        world.RegisterScene(index, {"pools", [this, mode, pools](World& w) {
                                        auto* m = w.CreateGameObject("Pools")->AddComponent<PoolManager>();
                                        m->startupPoolMode = mode;
                                        m->startupPools = pools;
                                        placed.push_back(m->gameObject());
                                    }});
    }

    // The sizes differ, 2 and 1, so a count taken from the wrong pool shows.
    std::vector<StartupPool> CoinAndSpark() { return {{2, Ref<GameObject>(coin)}, {1, Ref<GameObject>(spark)}}; }

    GameObject* coin;
    GameObject* spark;
    std::vector<Ref<GameObject>> placed;
};

struct ModeCase {
    const char* label;
    StartupPoolMode mode;
    bool createdOnLoad;
    // Cumulative: also true where the pools were already there after the load.
    bool createdByFirstFrame;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// ModeCase; failures then show the label.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.label; }

class StartupPoolModeTest : public StartupPoolTest, public testing::WithParamInterface<ModeCase> {};

}  // namespace

TEST_P(StartupPoolModeTest, PoolsAreCreatedWhenTheModeSays) {
    const ModeCase& c = GetParam();
    ManagerScene(1, c.mode, CoinAndSpark());
    world.LoadSceneImmediate(1);
    // Has to be read before Step(), or WhenCreated and WhenStarted would look alike.
    EXPECT_EQ(PoolManager::CountPooled(coin), c.createdOnLoad ? 2 : 0);
    Step();
    EXPECT_EQ(PoolManager::CountPooled(coin), c.createdByFirstFrame ? 2 : 0);
    EXPECT_EQ(PoolManager::CountPooled(spark), c.createdByFirstFrame ? 1 : 0);

    EXPECT_EQ(PoolManager::Instance()->gameObject(), placed[0].get());
    // Instance() took the placed manager and did not create one of its own.
    EXPECT_FALSE(
        Logged(LogKind::Warning, "[Singleton] Class GameCommon::PoolManager not found! Create empty instance"));
    world.LoadSceneImmediate(0);
    ASSERT_TRUE(placed[0]) << "the manager survives scene loads";
    // The pooled objects must come through the load together with their manager.
    EXPECT_EQ(PoolManager::CountPooled(coin), c.createdByFirstFrame ? 2 : 0);
}

// The label becomes part of the test name, so it must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Modes, StartupPoolModeTest,
                         testing::Values(ModeCase{"WhenCreated", StartupPoolMode::WhenCreated, true, true},
                                         ModeCase{"WhenStarted", StartupPoolMode::WhenStarted, false, true},
                                         ModeCase{"CallManually", StartupPoolMode::CallManually, false, false}),
                         [](const testing::TestParamInfo<ModeCase>& mode) { return std::string(mode.param.label); });

TEST_F(StartupPoolTest, ManualCreationRunsOncePerManager) {
    ManagerScene(1, StartupPoolMode::CallManually, {{2, Ref<GameObject>(coin)}});
    world.LoadSceneImmediate(1);
    Step();
    PoolManager* manager = PoolManager::Instance();
    PoolManager::CreateStartupPools(manager);
    EXPECT_EQ(PoolManager::CountPooled(coin), 2);

    // A pool added after the first call shows that the second call does nothing at all: the three
    // sparks are not made, and not just the coins left alone.
    manager->startupPools.push_back({3, Ref<GameObject>(spark)});
    PoolManager::CreateStartupPools(manager);
    EXPECT_EQ(PoolManager::CountPooled(spark), 0);
}

TEST_F(StartupPoolTest, LaterManagerIsDestroyedAtOnceAndOnlyHandsOverItsList) {
    struct Case {
        StartupPoolMode mode;
        bool listsPools;
        // Length of the first manager's list at the end. It starts with one entry, and a later
        // manager's entry joins it under WhenStarted and CallManually, giving 2. Under
        // WhenCreated, or with nothing to hand over, it stays 1.
        std::size_t sharedPoolsAfter;
    };
    const std::vector<Case> cases = {
        {StartupPoolMode::WhenCreated, true, 1},  {StartupPoolMode::WhenStarted, true, 2},
        {StartupPoolMode::CallManually, true, 2}, {StartupPoolMode::WhenCreated, false, 1},
        {StartupPoolMode::WhenStarted, false, 1},
    };
    int scene = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(scene);
        // The first manager of the previous round is still alive and would make this round's first
        // one a duplicate. In the first round there is none yet.
        if (!placed.empty()) world.DestroyImmediate(placed[0].get());
        placed.clear();
        ManagerScene(scene, StartupPoolMode::WhenCreated, {{1, Ref<GameObject>(coin)}});
        ManagerScene(scene + 1, c.mode,
                     c.listsPools ? std::vector<StartupPool>{{4, Ref<GameObject>(spark)}} : std::vector<StartupPool>{});
        world.LoadSceneImmediate(scene);
        world.LoadSceneImmediate(scene + 1);
        // Both scenes built a manager, so the dead Ref below means destroyed and not never made.
        ASSERT_EQ(placed.size(), 2u);
        EXPECT_FALSE(placed[1]);
        EXPECT_TRUE(placed[0]);
        Step();
        PoolManager* shared = PoolManager::Instance();
        EXPECT_EQ(shared->gameObject(), placed[0].get());
        EXPECT_EQ(shared->startupPools.size(), c.sharedPoolsAfter);
        scene += 2;
    }
    // Unlike the plain alive singletons, a second manager is an expected event here and is not
    // reported.
    EXPECT_FALSE(
        Logged(LogKind::Warning, "[MonoSingleton] Class GameCommon::PoolManager is initialized multiple times"));
}

TEST_F(StartupPoolTest, AHugeStartupPoolIsCutToTheCapWithOneWarning) {
    // The largest 32-bit count. The second pool still gets all of its 3, so the cap applies to
    // each pool and not to their sum.
    ManagerScene(1, StartupPoolMode::WhenCreated, {{2147483647, Ref<GameObject>(coin)}, {3, Ref<GameObject>(spark)}});
    world.LoadSceneImmediate(1);
    EXPECT_EQ(PoolManager::CountPooled(coin), PoolManager::kMaxInitialPoolSize);
    EXPECT_EQ(PoolManager::CountPooled(spark), 3);
    EXPECT_EQ(LogCount(LogKind::Warning, "PoolManager: a pool of 2147483647 \"Coin\" is more than 1024; making 1024"), 1);
}
