/*
 * Exercises the pool manager: spawning takes an idle copy of a template or makes a new one, and
 * recycling puts it back for reuse. Pools are kept by template, and a template without one falls
 * back to plain creation and destruction. Idle copies sit inactive under the manager's object,
 * which survives scene loads, while live ones hang where the caller put them. The fixture supplies
 * two templates and a small level, so that parents and level changes can be tried. The last tests
 * repeat the calls with component templates and through the extension functions.
 */
#include "common/pool_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/object_pool_extensions.h"
#include "engine/core/world.h"
#include "tests/support/test_world.h"

using namespace engine;
using GameCommon::PoolManager;
using GameCommon::RefList;
namespace Pool = GameCommon::ObjectPoolExtensions;

namespace {

// Counts how often its object is switched on and off, which tells a copy made inactive from one
// that was enabled and then hidden.
class Marker : public Component {
public:
    int enables = 0;
    int disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

// An empty component that gives the tests a typed handle for the component forms of the calls.
class Coin : public Component {};

bool Near(const Vector3& a, const Vector3& b) { return glm::length(a - b) < 1e-4f; }
// A quaternion and its negation describe the same rotation, so the absolute value of the dot
// product is compared with 1.
bool Near(const Quaternion& a, const Quaternion& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f; }

class PoolTest : public testing_support::TestWorld {
protected:
    PoolTest() {
        // The callback sets the reference again at each load, so after a reload it points to the
        // new level object.
        world.RegisterScene(1, {"level", [this](World& w) { level = w.CreateGameObject("Level"); }});
        world.LoadSceneImmediate(1);
        coin = MakeTemplate("Coin");
        spark = MakeTemplate("Spark");
    }

    GameObject* MakeTemplate(const std::string& name) {
        GameObject* t = world.CreateTemplate(name);
        t->AddComponent<Marker>();
        t->AddComponent<Coin>();
        return t;
    }

    // Plain pointers let whole lists be compared by identity and order in one check.
    std::vector<GameObject*> Objects(const RefList<GameObject>& list) {
        std::vector<GameObject*> out;
        for (const auto& r : list) out.push_back(r.get());
        return out;
    }

    Transform* managerTransform() { return PoolManager::Instance()->transform(); }

    Ref<GameObject> level;
    GameObject* coin;
    GameObject* spark;
};

}  // namespace

TEST_F(PoolTest, TemplateWithoutPoolFallsBackToInstantiateAndDestroy) {
    GameObject* a = PoolManager::Spawn(coin);
    GameObject* b = PoolManager::Spawn(coin);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_NE(a, coin);
    EXPECT_TRUE(a->activeInHierarchy());
    // Without a pool the copy is not tracked, so IsSpawned is false and neither count moves.
    EXPECT_FALSE(PoolManager::IsSpawned(a));
    EXPECT_EQ(PoolManager::CountSpawned(coin), 0);
    EXPECT_EQ(PoolManager::CountPooled(coin), 0);

    Ref<GameObject> copy(a);
    GameObject* stranger = world.CreateGameObject("Stranger");
    Ref<GameObject> strangerRef(stranger);
    // Neither object belongs to a pool, so Recycle destroys both, even the one the manager did not
    // create.
    PoolManager::Recycle(a);
    PoolManager::Recycle(stranger);
    EXPECT_TRUE(copy) << "destroyed at the end of the frame";
    Step();
    EXPECT_FALSE(copy);
    EXPECT_FALSE(strangerRef);
    // This text is logged once for each instance put back into a pool, so a count of zero shows
    // that the plain destroy path was taken.
    EXPECT_EQ(LogCount(LogKind::Info, "Recyvle"), 0);
}

TEST_F(PoolTest, FirstUseCreatesASurvivingManagerWithAWarning) {
    // The manager must not exist yet, so nothing before this line may call PoolManager.
    EXPECT_EQ(world.Find("PoolManager"), nullptr);
    // The result is of no interest; the call is there to bring the manager into being.
    PoolManager::CountAllPooled();
    GameObject* holder = world.Find("PoolManager");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetComponent<PoolManager>(), PoolManager::Instance());
    // This handle keeps the object across scene loads, and the idle copies parented to it depend
    // on that.
    EXPECT_EQ(holder->sceneHandle(), kSurviveLoadsSceneHandle);
    EXPECT_TRUE(Logged(LogKind::Warning, "[Singleton] Class GameCommon::PoolManager not found! Create empty instance"));
    PoolManager::CountAllPooled();
    EXPECT_EQ(LogCount(LogKind::Warning, "[Singleton] Class GameCommon::PoolManager not found! Create empty instance"),
              1);
}

TEST_F(PoolTest, PreparedPoolIsUsedFirstThenGrowsAndTakesEverythingBack) {
    PoolManager::CreatePool(coin, 2);
    EXPECT_TRUE(coin->activeSelf()) << "the template's own state is restored";
    RefList<GameObject> prepared = PoolManager::GetPooled(coin);
    ASSERT_EQ(prepared.size(), 2u);
    for (const auto& obj : prepared) {
        EXPECT_FALSE(obj->activeSelf());
        EXPECT_EQ(obj->transform()->parent(), managerTransform());
        EXPECT_EQ(obj->GetComponent<Marker>()->enables, 0) << "copies are made inactive";
    }

    // Two copies are prepared and three are asked for: the first two calls return the prepared
    // ones in order, the third makes a new one that is tracked in the same way.
    std::vector<GameObject*> live = {PoolManager::Spawn(coin), PoolManager::Spawn(coin), PoolManager::Spawn(coin)};
    EXPECT_EQ(live[0], prepared[0].get());
    EXPECT_EQ(live[1], prepared[1].get());
    EXPECT_NE(live[2], prepared[0].get());
    EXPECT_NE(live[2], prepared[1].get());
    EXPECT_EQ(PoolManager::CountPooled(coin), 0);
    EXPECT_EQ(PoolManager::CountSpawned(coin), 3);
    for (GameObject* obj : live) {
        EXPECT_TRUE(PoolManager::IsSpawned(obj));
        EXPECT_TRUE(obj->activeInHierarchy());
        // Spawned without a parent, a copy leaves the manager's object and becomes a root.
        EXPECT_EQ(obj->transform()->parent(), nullptr);
    }

    for (GameObject* obj : live) PoolManager::Recycle(obj);
    // A frame passes before the checks, so an instance destroyed by mistake would be gone by now.
    Step();
    EXPECT_EQ(PoolManager::CountPooled(coin), 3);
    EXPECT_EQ(PoolManager::CountSpawned(coin), 0);
    EXPECT_EQ(LogCount(LogKind::Info, "Recyvle"), 3);
    for (GameObject* obj : live) {
        ASSERT_TRUE(obj->IsAlive());
        EXPECT_FALSE(PoolManager::IsSpawned(obj));
        EXPECT_FALSE(obj->activeSelf());
        EXPECT_EQ(obj->transform()->parent(), managerTransform());
        // The prepared copies were inactive from the start, so the single disable comes from the
        // recycling.
        EXPECT_EQ(obj->GetComponent<Marker>()->disables, 1);
    }
}

TEST_F(PoolTest, IdleListIsFirstInFirstOut) {
    // A pool of size 0 starts with nothing idle but still tracks what is spawned, so both calls
    // below make new instances.
    PoolManager::CreatePool(coin, 0);
    GameObject* a = PoolManager::Spawn(coin);
    GameObject* b = PoolManager::Spawn(coin);
    // The order of return decides, not the order of spawning: b goes back first and so comes out
    // first.
    PoolManager::Recycle(b);
    PoolManager::Recycle(a);
    EXPECT_EQ(PoolManager::Spawn(coin), b);
    EXPECT_EQ(PoolManager::Spawn(coin), a);
    // One enable comes from its creation, the second from its reuse.
    EXPECT_EQ(b->GetComponent<Marker>()->enables, 2) << "a reused instance is enabled again";
}

TEST_F(PoolTest, IdleInstanceDestroyedFromOutsideIsSkippedAndDropped) {
    PoolManager::CreatePool(coin, 2);
    RefList<GameObject> idle = PoolManager::GetPooled(coin);
    // The manager is not told of this, so the dead entry stays in the idle list and the count
    // below is still 2.
    world.DestroyImmediate(idle[0].get());
    EXPECT_EQ(PoolManager::CountPooled(coin), 2);
    // Spawn drops the dead first entry and hands out the next one, which leaves the list empty: 2
    // entries less one dead and one spawned.
    EXPECT_EQ(PoolManager::Spawn(coin), idle[1].get());
    EXPECT_EQ(PoolManager::CountPooled(coin), 0);
}

TEST_F(PoolTest, EverySpawnFormPlacesLocallyUnderTheParentOnEveryPath) {
    GameObject* holder = world.CreateGameObject("Holder");
    // The parent is moved and turned so that local and world placement differ. A form that treated
    // its arguments as world values would fail the local checks.
    holder->transform()->SetPosition(Vector3(10, 0, 0));
    holder->transform()->SetEulerAngles(Vector3(0, 90, 0));
    Transform* parent = holder->transform();
    const Vector3 p(1, 2, 3);
    const Quaternion r = EulerToQuaternion(Vector3(0, 0, 45));
    const Quaternion id = IdentityRotation();

    // One form of Spawn with the parent and local placement it must produce. A position left out
    // means zero and a rotation left out means identity, not the template's own values.
    struct Form {
        const char* name;
        std::function<GameObject*(GameObject*)> spawn;
        Transform* parent;
        Vector3 position;
        Quaternion rotation;
    };
    const std::vector<Form> forms = {
        {"parent, position, rotation", [&](GameObject* t) { return PoolManager::Spawn(t, parent, p, r); }, parent, p,
         r},
        {"position, rotation", [&](GameObject* t) { return PoolManager::Spawn(t, p, r); }, nullptr, p, r},
        {"parent, position", [&](GameObject* t) { return PoolManager::Spawn(t, parent, p); }, parent, p, id},
        {"position", [&](GameObject* t) { return PoolManager::Spawn(t, p); }, nullptr, p, id},
        {"parent", [&](GameObject* t) { return PoolManager::Spawn(t, parent); }, parent, Vector3(0), id},
        {"template only", [&](GameObject* t) { return PoolManager::Spawn(t); }, nullptr, Vector3(0), id},
    };
    // The number is the pool size: -1 creates no pool, 1 leaves an idle copy to reuse, and 0
    // forces a new copy into an existing pool. Three paths and six forms make 18 combinations.
    const std::vector<std::pair<const char*, int>> paths = {{"no pool", -1}, {"idle", 1}, {"exhausted", 0}};

    for (const auto& [path, poolSize] : paths) {
        for (const Form& form : forms) {
            SCOPED_TRACE(std::string(path) + " / " + form.name);
            // A new template for each combination keeps a pool or an idle copy from one round out
            // of the next.
            GameObject* t = MakeTemplate("Placed");
            // The template stands away from the origin and is tilted, so a form that let its
            // placement through would be caught.
            t->transform()->SetPosition(Vector3(-5, -5, -5));
            t->transform()->SetEulerAngles(Vector3(30, 0, 0));
            if (poolSize >= 0) PoolManager::CreatePool(t, poolSize);
            GameObject* obj = form.spawn(t);
            ASSERT_NE(obj, nullptr);
            EXPECT_EQ(obj->transform()->parent(), form.parent);
            EXPECT_TRUE(Near(obj->transform()->localPosition(), form.position));
            EXPECT_TRUE(Near(obj->transform()->localRotation(), form.rotation));
            EXPECT_TRUE(obj->activeInHierarchy());
            // Tracking depends on the pool existing, not on its size, so sizes 0 and 1 both count
            // as spawned.
            EXPECT_EQ(PoolManager::IsSpawned(obj), poolSize >= 0);
        }
    }
}

TEST_F(PoolTest, ReusedInstanceIsActivatedButANewOneKeepsTheTemplateState) {
    // The template is switched off before the pool is made, and making the pool must leave it off.
    coin->SetActive(false);
    PoolManager::CreatePool(coin, 1);
    EXPECT_FALSE(coin->activeSelf());
    // The first call takes the idle copy and activates it. The second finds the pool empty and
    // makes a copy that stays as inactive as its template, yet is tracked all the same.
    GameObject* reused = PoolManager::Spawn(coin);
    GameObject* grown = PoolManager::Spawn(coin);
    EXPECT_TRUE(reused->activeSelf());
    EXPECT_FALSE(grown->activeSelf());
    EXPECT_TRUE(PoolManager::IsSpawned(grown));
}

TEST_F(PoolTest, RecycleAllGoesByTemplateInSpawnOrder) {
    PoolManager::CreatePool(coin, 0);
    PoolManager::CreatePool(spark, 0);
    // Spawns of the two templates alternate, so recycling one of them has to pick its instances
    // out from between the others.
    GameObject* c1 = PoolManager::Spawn(coin);
    GameObject* s1 = PoolManager::Spawn(spark);
    GameObject* c2 = PoolManager::Spawn(coin);
    GameObject* s2 = PoolManager::Spawn(spark);

    PoolManager::RecycleAll(coin);
    EXPECT_EQ(Objects(PoolManager::GetPooled(coin)), (std::vector<GameObject*>{c1, c2}));
    EXPECT_TRUE(PoolManager::IsSpawned(s1));
    EXPECT_TRUE(PoolManager::IsSpawned(s2));
    EXPECT_TRUE(s1->activeInHierarchy());

    GameObject* c3 = PoolManager::Spawn(coin);  // c1 again
    EXPECT_EQ(c3, c1);
    PoolManager::RecycleAll();
    EXPECT_EQ(Objects(PoolManager::GetPooled(spark)), (std::vector<GameObject*>{s1, s2}));
    // Only c2 was idle after c1 went out again, so the full recycle puts c1 behind it.
    EXPECT_EQ(Objects(PoolManager::GetPooled(coin)), (std::vector<GameObject*>{c2, c1}));
    EXPECT_EQ(PoolManager::CountAllPooled(), 4);
}

TEST_F(PoolTest, GetListsAppendOnlyWhenAsked) {
    PoolManager::CreatePool(coin, 1);
    PoolManager::CreatePool(spark, 0);
    GameObject* c = PoolManager::Spawn(coin);
    GameObject* s = PoolManager::Spawn(spark);
    GameObject* extra = PoolManager::Spawn(coin);
    PoolManager::Recycle(extra);

    // The list starts with an entry from another pool, which shows whether a call keeps the
    // contents or replaces them.
    RefList<GameObject> list = {Ref<GameObject>(s)};
    RefList<GameObject>& same = PoolManager::GetSpawned(coin, list, true);
    EXPECT_EQ(&same, &list);
    EXPECT_EQ(Objects(list), (std::vector<GameObject*>{s, c}));
    PoolManager::GetSpawned(coin, list, false);
    EXPECT_EQ(Objects(list), (std::vector<GameObject*>{c}));

    PoolManager::GetPooled(coin, list, true);
    EXPECT_EQ(Objects(list), (std::vector<GameObject*>{c, extra}));
    // Without the flag the list is replaced, and the spark pool has nothing idle, so the old
    // entries go and none come in.
    PoolManager::GetPooled(spark, list);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(PoolManager::GetPooled(world.CreateTemplate("Unpooled")).empty());
}

TEST_F(PoolTest, DestroyAllLeavesAnEmptyPoolThatStillTracks) {
    PoolManager::CreatePool(coin, 2);
    GameObject* live = PoolManager::Spawn(coin);
    // The references are collected while the pool still lists the objects, so their end can be
    // checked after it has forgotten them.
    RefList<GameObject> all = PoolManager::GetPooled(coin);
    all.emplace_back(live);

    PoolManager::DestroyAll(coin);
    // The counts fall to zero at once; the objects themselves are checked after the next frame.
    EXPECT_EQ(PoolManager::CountPooled(coin), 0);
    EXPECT_EQ(PoolManager::CountSpawned(coin), 0);
    Step();
    for (const auto& obj : all) EXPECT_FALSE(obj);

    // The pool itself outlives DestroyAll, so this copy is tracked instead of falling back to
    // plain creation.
    GameObject* fresh = PoolManager::Spawn(coin);
    EXPECT_TRUE(PoolManager::IsSpawned(fresh));
    EXPECT_EQ(PoolManager::CountSpawned(coin), 1);
}

TEST_F(PoolTest, CreatePoolIgnoresNullAndASecondCall) {
    PoolManager::CreatePool(nullptr, 3);
    EXPECT_EQ(PoolManager::CountAllPooled(), 0);
    PoolManager::CreatePool(coin, 2);
    // The second size has no effect: the pool keeps its 2 copies and does not grow to 5.
    PoolManager::CreatePool(coin, 5);
    EXPECT_EQ(PoolManager::CountPooled(coin), 2);
}

TEST_F(PoolTest, IdleInstancesOutliveALevelButALiveOneUnderTheLevelStaysADeadEntry) {
    PoolManager::CreatePool(coin, 2);
    RefList<GameObject> idle = PoolManager::GetPooled(coin);
    // This takes the first idle copy and hangs it under the level, where the reload destroys it.
    // The other copy stays under the manager and lives on.
    GameObject* underLevel = PoolManager::Spawn(coin, level->transform());
    Ref<GameObject> dead(underLevel);

    world.LoadSceneImmediate(1);
    EXPECT_FALSE(dead);
    EXPECT_TRUE(idle[1]);
    EXPECT_EQ(PoolManager::CountPooled(coin), 1);
    // The destroyed instance still counts as spawned, because its death did not go through the
    // manager.
    EXPECT_EQ(PoolManager::CountSpawned(coin), 1);

    // A dead entry cannot go back to the pool: the attempt logs one error and leaves the entry in
    // place with an empty reference.
    PoolManager::RecycleAll(coin);
    EXPECT_EQ(LogCount(LogKind::Error, "NullReference key on Recycle"), 1);
    EXPECT_EQ(PoolManager::CountSpawned(coin), 1);
    RefList<GameObject> spawned = PoolManager::GetSpawned(coin);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_FALSE(spawned[0]);

    // The dead entry does not get in the way of spawning, which hands out the surviving idle copy.
    EXPECT_EQ(PoolManager::Spawn(coin), idle[1].get());
    PoolManager::Recycle(static_cast<GameObject*>(nullptr));
    EXPECT_EQ(LogCount(LogKind::Error, "NullReference key on Recycle"), 2);
}

TEST_F(PoolTest, ComponentTemplatesWorkOnTheirObjectAndReturnComponents) {
    Coin* prefab = coin->GetComponent<Coin>();
    // The pool belongs to the component's object, and the calls hand back the matching component
    // on each copy.
    PoolManager::CreatePool(prefab, 1);
    EXPECT_EQ(PoolManager::CountPooled(prefab), 1);
    Coin* first = PoolManager::Spawn(prefab, Vector3(0, 1, 0));
    // The one prepared copy is already out, so this one is made on demand; both count as spawned.
    Coin* second = PoolManager::Spawn(prefab, level->transform());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first->gameObject(), coin);
    EXPECT_TRUE(Near(first->transform()->position(), Vector3(0, 1, 0)));
    EXPECT_EQ(second->transform()->parent(), level->transform());
    EXPECT_EQ(PoolManager::CountSpawned(prefab), 2);
    RefList<Coin> spawned = PoolManager::GetSpawned(prefab);
    ASSERT_EQ(spawned.size(), 2u);
    EXPECT_EQ(spawned[0].get(), first);

    PoolManager::Recycle(first);
    RefList<Coin> idle = {Ref<Coin>(second)};
    // Appending keeps the live entry at index 0 and puts the recycled one after it.
    PoolManager::GetPooled(prefab, idle, true);
    EXPECT_EQ(idle.size(), 2u);
    EXPECT_EQ(idle[1].get(), first);
    PoolManager::RecycleAll(prefab);
    EXPECT_EQ(PoolManager::CountPooled(prefab), 2);
    PoolManager::DestroyAll(prefab);
    EXPECT_EQ(PoolManager::CountPooled(prefab), 0);
    // The cast gives the null pointer a component type, so the component form is called; it
    // returns null and logs an error.
    EXPECT_EQ(PoolManager::Spawn(static_cast<Coin*>(nullptr)), nullptr);
    EXPECT_TRUE(Logged(LogKind::Error, "Spawn: the template is null"));
}

TEST_F(PoolTest, ExtensionsForwardToTheManager) {
    Coin* spawnedCoin = nullptr;
    // With no size given, the pool is created without any idle copies.
    Pool::CreatePool(coin);
    EXPECT_EQ(Pool::CountPooled(coin), 0);
    GameObject* obj = Pool::Spawn(coin, level->transform(), Vector3(1, 0, 0));
    // The spark template has no pool, so this is a plain copy that the manager does not track.
    spawnedCoin = Pool::Spawn(spark->GetComponent<Coin>());
    EXPECT_EQ(obj->transform()->parent(), level->transform());
    EXPECT_EQ(Pool::CountSpawned(coin), 1);
    EXPECT_EQ(Objects(Pool::GetSpawned(coin)), (std::vector<GameObject*>{obj}));
    Pool::Recycle(obj);
    EXPECT_EQ(Pool::CountPooled(coin), 1);
    RefList<GameObject> list;
    EXPECT_EQ(&Pool::GetPooled(coin, list), &list);
    EXPECT_EQ(Objects(list), (std::vector<GameObject*>{obj}));
    EXPECT_EQ(Pool::Spawn(coin), obj);
    // The live copy goes back first, so that DestroyPooled has an idle instance to remove.
    Pool::RecycleAll(coin);
    Pool::DestroyPooled(coin);
    EXPECT_EQ(Pool::CountPooled(coin), 0);
    Ref<Coin> unpooled(spawnedCoin);
    // With no pool to return to, the copy is destroyed, and the reference is empty once the frame
    // has ended.
    Pool::Recycle(spawnedCoin);
    Pool::DestroyAll(spark);
    Step();
    EXPECT_FALSE(unpooled);
}
