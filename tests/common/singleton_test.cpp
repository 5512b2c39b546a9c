/*
 * Checks how the plain singleton and the six component-based ones find, make, refuse and keep
 * their instance, and what a scene load leaves of it. SingletonTest registers three scenes that
 * all run the one `build` function, so Load swaps that function and then loads a scene at once.
 * Components whose survival is in question are held through Ref, which reads null after they are
 * destroyed. Counting log lines tells a remembered instance from a fresh search or a second
 * creation.
 */
#include "common/singleton.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/singleton_bind.h"
#include "common/singleton_free.h"
#include "common/singleton_resources.h"
#include "engine/core/world.h"
#include "tests/support/test_world.h"

using namespace engine;

namespace common_test {

class PlainService : public GameCommon::Singleton<PlainService> {
public:
    void Initialize() override {
        Singleton::Initialize();
        ++initializeCalls;
    }
    bool isInitialized() const { return initialized; }
    // Counted rather than flagged, so that a second initialization by a later Instance call would
    // show.
    int initializeCalls = 0;
};

// Counts OnAwake so tests can tell a rejected duplicate from an accepted one.
template <class Base>
class Counted : public Base {
public:
    int awakes = 0;
    void OnAwake() override { ++awakes; }
};

// Each service passes itself to its base, which gives it a base type of its own, so the tests of
// one service do not disturb the instance of another.
class BoundService : public Counted<GameCommon::SingletonBind<BoundService>> {};
class AliveService : public Counted<GameCommon::SingletonBindAlive<AliveService>> {};
class FreeService : public Counted<GameCommon::SingletonFree<FreeService>> {};
class FreeAliveService : public Counted<GameCommon::SingletonFreeAlive<FreeAliveService>> {};
class ResourceService : public Counted<GameCommon::SingletonResources<ResourceService>> {};
class ResourceAliveService : public Counted<GameCommon::SingletonResourcesAlive<ResourceAliveService>> {};

}  // namespace common_test

using namespace common_test;

namespace {

class SingletonTest : public testing_support::TestWorld {
protected:
    SingletonTest() {
        // The lambda reads `build` when the scene loads, not when it is registered, which is why
        // Load can give the same scene new content each time.
        world.RegisterScene(1, {"first", [this](World& w) { build(w); }});
        world.RegisterScene(2, {"second", [this](World& w) { build(w); }});
        world.RegisterScene(3, {"third", [this](World& w) { build(w); }});
    }

    // Loads scene `index` with `content` built into it.
    void Load(int index, std::function<void(World&)> content) {
        // The content must be in place before the load runs it. It stays in `build` afterwards, so
        // a scene loaded without going through Load would run it again, possibly with references
        // to locals that are gone.
        build = std::move(content);
        world.LoadSceneImmediate(index);
    }

    template <class T>
    Ref<T> PlaceIn(World& w, const std::string& name) {
        // A duplicate can be destroyed while it is being placed or woken; a Ref then reads null
        // where a raw pointer would dangle.
        return Ref<T>(w.CreateGameObject(name)->AddComponent<T>());
    }

    template <class T>
    void RegisterTemplateOf() {
        GameObject* t = world.CreateTemplate(ClassName<T>());
        t->AddComponent<T>();
        // The path comes from the service class itself, so the template lies exactly where
        // Instance will look for it.
        world.RegisterTemplate(T::TemplatePath(), t);
    }

    // Starts as a function that builds nothing, because calling an empty std::function throws.
    std::function<void(World&)> build = [](World&) {};
};

}  // namespace

TEST(PlainSingletonTest, MadeOnceAndInitializedOnce) {
    PlainService* first = PlainService::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(PlainService::Instance(), first);
    EXPECT_TRUE(first->isInitialized());
    EXPECT_EQ(first->initializeCalls, 1);
}

TEST_F(SingletonTest, BoundInstanceMustBeInTheScene) {
    const std::string missing = "[Singleton] Class common_test::BoundService must be added to scene before run!";
    Load(1, [](World&) {});
    // A bound service is not made on demand: with none in the scene the result is null and an
    // error is logged.
    EXPECT_EQ(BoundService::Instance(), nullptr);
    EXPECT_EQ(LogCount(LogKind::Error, missing), 1);

    Ref<BoundService> placed;
    Load(1, [&](World& w) {
        placed = PlaceIn<BoundService>(w, "Theme");
        placed->gameObject()->SetActive(false);
    });
    EXPECT_EQ(BoundService::Instance(), placed.get()) << "found even when inactive";
    placed->gameObject()->SetActive(true);
    // Being found by Instance before it woke must not make the component look like a duplicate of
    // itself, so it still awakes, and just once.
    EXPECT_EQ(placed->awakes, 1);
    EXPECT_EQ(BoundService::Instance(), placed.get());
    EXPECT_EQ(LogCount(LogKind::Error, missing), 1);
}

TEST_F(SingletonTest, OnlyTheAliveVariantsSurviveASceneLoad) {
    RegisterTemplateOf<ResourceService>();
    RegisterTemplateOf<ResourceAliveService>();
    struct Case {
        const char* name;
        std::function<Ref<Component>()> obtain;
        std::function<Component*()> instance;
        bool survives;
    };
    // The two Bind variants have to be placed in the scene first, while the other four make their
    // instance when asked. Every row uses its own service type, so survivors of earlier rows do
    // not matter to later ones.
    const std::vector<Case> cases = {
        {"Bind", [&] { return Ref<Component>(PlaceIn<BoundService>(world, "a").get()); },
         [] { return BoundService::Instance(); }, false},
        {"BindAlive", [&] { return Ref<Component>(PlaceIn<AliveService>(world, "b").get()); },
         [] { return AliveService::Instance(); }, true},
        {"Free", [] { return Ref<Component>(FreeService::Instance()); }, [] { return FreeService::Instance(); }, false},
        {"FreeAlive", [] { return Ref<Component>(FreeAliveService::Instance()); },
         [] { return FreeAliveService::Instance(); }, true},
        {"Resources", [] { return Ref<Component>(ResourceService::Instance()); },
         [] { return ResourceService::Instance(); }, false},
        {"ResourcesAlive", [] { return Ref<Component>(ResourceAliveService::Instance()); },
         [] { return ResourceAliveService::Instance(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(1, [](World&) {});
        Ref<Component> made = c.obtain();
        ASSERT_TRUE(made);
        EXPECT_EQ(c.instance(), made.get());
        Load(2, [](World&) {});
        EXPECT_EQ(static_cast<bool>(made), c.survives);
        // Instance is not asked again for the others, as it would make a new object or log an
        // error instead of showing that the old one is gone.
        if (c.survives) {
            EXPECT_EQ(c.instance(), made.get());
        }
    }
}

TEST_F(SingletonTest, LaterDuplicateIsDestroyedAtOnceAndTheFirstStaysInUse) {
    Ref<AliveService> first;
    Ref<AliveService> second;
    Load(1, [&](World& w) { first = PlaceIn<AliveService>(w, "Ads"); });
    Load(2, [&](World& w) { second = PlaceIn<AliveService>(w, "Ads"); });
    // Tells a component that was placed and then destroyed from one that was never placed; the
    // next check alone would pass in both cases.
    EXPECT_TRUE(second.wasSet());
    EXPECT_FALSE(second);
    EXPECT_TRUE(
        Logged(LogKind::Warning, "[MonoSingleton] Class common_test::AliveService is initialized multiple times"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->awakes, 1);
    EXPECT_EQ(AliveService::Instance(), first.get());
    // The refused copy must not clear the shared instance, or the lookup above would have failed
    // with this error.
    EXPECT_FALSE(
        Logged(LogKind::Error, "[Singleton] Class common_test::AliveService must be added to scene before run!"));
}

// The boot scene's adapters meet a copy of themselves on every reload: a
// rejected copy going away must not hand the shared instance to the next one.
TEST_F(SingletonTest, EveryLaterCopyIsRefusedAndTheOriginalKeepsTheInstance) {
    const std::string refused = "[MonoSingleton] Class common_test::AliveService is initialized multiple times";
    Ref<AliveService> first;
    Load(1, [&](World& w) { first = PlaceIn<AliveService>(w, "Ads"); });
    for (int copy = 2; copy <= 3; ++copy) {
        Ref<AliveService> later;
        Load(copy, [&](World& w) { later = PlaceIn<AliveService>(w, "Ads"); });
        EXPECT_FALSE(later) << "copy " << copy;
        // Copy 2 brings the first warning and copy 3 the second, so the count is always one less
        // than the copy's number.
        EXPECT_EQ(LogCount(LogKind::Warning, refused), copy - 1);
    }
    // Going back to the first scene brings a third copy, which must be refused like those in the
    // other scenes.
    Load(1, [&](World& w) { PlaceIn<AliveService>(w, "Ads"); });
    EXPECT_EQ(LogCount(LogKind::Warning, refused), 3);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->awakes, 1);
    EXPECT_EQ(AliveService::Instance(), first.get());
    EXPECT_EQ(world.FindObjectsOfType<AliveService>(true).size(), 1u);
}

TEST_F(SingletonTest, FreeInstanceIsMadeOnItsOwnObjectAndRemadeAfterItIsDestroyed) {
    const std::string notFound = "[Singleton] Class common_test::FreeService not found! Create empty instance";
    Load(1, [](World&) {});
    FreeService* made = FreeService::Instance();
    ASSERT_NE(made, nullptr);
    // The new object is named after the class without its namespace, while the log message carries
    // the full name.
    EXPECT_EQ(made->gameObject()->name, "FreeService");
    EXPECT_EQ(made->awakes, 1);
    EXPECT_EQ(FreeService::Instance(), made);
    // Two calls but one warning: the second returned the remembered instance without searching.
    EXPECT_EQ(LogCount(LogKind::Warning, notFound), 1);

    world.DestroyImmediate(made->gameObject());
    FreeService* again = FreeService::Instance();
    ASSERT_NE(again, nullptr);
    // Checked for being alive rather than for differing from the old pointer, since a new
    // component may reuse the freed address.
    EXPECT_TRUE(again->IsAlive());
    EXPECT_EQ(LogCount(LogKind::Warning, notFound), 2);

    Ref<FreeService> placed;
    // Loading the scene destroys the instance made above, so the next lookup must find the placed
    // one; the warning count staying at 2 shows that none was created.
    Load(2, [&](World& w) { placed = PlaceIn<FreeService>(w, "Placed"); });
    EXPECT_EQ(FreeService::Instance(), placed.get());
    EXPECT_EQ(LogCount(LogKind::Warning, notFound), 2);
}

TEST_F(SingletonTest, ResourcesInstanceIsCopiedOnceFromItsTemplate) {
    EXPECT_EQ(ResourceService::TemplatePath(), "Templates/ResourceService/ResourceService");
    RegisterTemplateOf<ResourceService>();
    Load(1, [](World&) {});
    ResourceService* made = ResourceService::Instance();
    ASSERT_NE(made, nullptr);
    // The instance must be a copy, as handing out the template itself would let changes to it
    // reach later copies.
    EXPECT_FALSE(made->gameObject()->isTemplate());
    EXPECT_EQ(made->awakes, 1);
    EXPECT_EQ(ResourceService::Instance(), made);
    EXPECT_EQ(world.FindObjectsOfType<ResourceService>().size(), 1u);
}

TEST_F(SingletonTest, WrongResourcesPathIsLoggedAndLeavesNothingBehind) {
    const std::string wrong = "[ResourceService] Wrong resources path: Templates/ResourceService/ResourceService!";
    Load(1, [](World&) {});
    EXPECT_EQ(ResourceService::Instance(), nullptr);
    EXPECT_EQ(LogCount(LogKind::Error, wrong), 1);

    // Now a template exists at the path but lacks the component, which must fail with the same
    // error as having no template.
    world.RegisterTemplate(ResourceService::TemplatePath(), world.CreateTemplate("Empty"));
    EXPECT_EQ(ResourceService::Instance(), nullptr);
    EXPECT_EQ(LogCount(LogKind::Error, wrong), 2);
    // A copy made from the unsuitable template has to be removed again, or each failed lookup
    // would leave an object in the scene.
    EXPECT_TRUE(world.LiveObjects().empty());
}
