/*
 * Pins down when the engine calls component hooks and in which order, across scene loads, copies,
 * activation and destruction. Recorder components write each hook they receive into one shared
 * list, and the tests compare positions in it or the whole list. The fixture empties the list
 * before each test, and some tests empty it again to drop the events of their setup. Scene loads
 * and ordinary destruction wait for the end of a frame, so a test has to step the world before it
 * can see their effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "tests/support/test_world.h"

using namespace engine;

namespace {

std::vector<std::string> events;

// Records every hook it receives as "name:Hook".
class Recorder : public Component {
public:
    // Read at the moment a hook runs, so a hook called before this is set would be recorded with
    // an empty name.
    std::string id;
    void Awake() override { events.push_back(id + ":Awake"); }
    void OnEnable() override { events.push_back(id + ":OnEnable"); }
    void Start() override { events.push_back(id + ":Start"); }
    void Update() override { events.push_back(id + ":Update"); }
    void OnDisable() override { events.push_back(id + ":OnDisable"); }
    void OnDestroy() override { events.push_back(id + ":OnDestroy"); }
};

// A type of its own, because execution order is kept by type: moving this one leaves plain
// Recorders where they are.
class EarlyRecorder : public Recorder {};

// Gives the position of an event's first occurrence, or -1 if it was never recorded. Hooks that
// repeat, such as Update, are thus compared by their first call.
int Index(const std::string& e) {
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i] == e) return static_cast<int>(i);
    }
    return -1;
}

// Gives T an execution order while it lives, and gives back the one T had
// before when it goes, whether the test passed or stopped early: the order
// table is global and outlives the test's world.
template <class T>
class ScopedExecutionOrder {
public:
    // The old order is read in the initialiser, before the body overwrites it; the destructor
    // needs it to put things back.
    explicit ScopedExecutionOrder(int order) : before_(World::ExecutionOrderOf(typeid(T))) {
        World::SetExecutionOrder<T>(order);
    }
    ~ScopedExecutionOrder() { World::SetExecutionOrder<T>(before_); }
    // A copy would restore the order a second time, and possibly while the original still needs
    // it.
    ScopedExecutionOrder(const ScopedExecutionOrder&) = delete;
    ScopedExecutionOrder& operator=(const ScopedExecutionOrder&) = delete;

private:
    int before_;
};

class LifecycleTest : public testing_support::TestWorld {
protected:
    LifecycleTest() { events.clear(); }
    Recorder* Add(GameObject* o, const std::string& id) {
        auto* r = o->AddComponent<Recorder>();
        r->id = id;
        return r;
    }
};

}  // namespace

TEST_F(LifecycleTest, SceneLoadAwakesEveryObjectBeforeAnyStartAndKeepsSurvivors) {
    Ref<GameObject> survivor;
    world.RegisterScene(0, {"boot", [&](World& w) {
                                GameObject* keep = w.CreateGameObject("Keep");
                                keep->AddComponent<Recorder>()->id = "keep";
                                w.DontDestroyOnLoad(keep);
                                survivor = keep;
                                w.CreateGameObject("Boot")->AddComponent<Recorder>()->id = "boot";
                            }});
    world.RegisterScene(1, {"level", [&](World& w) {
                                auto* a = w.CreateGameObject("A")->AddComponent<Recorder>();
                                a->id = "a";
                                // Fields set after AddComponent are seen by Awake: Awake runs after the build.
                                auto* b = w.CreateGameObject("B")->AddComponent<Recorder>();
                                b->id = "b";
                            }});
    world.LoadSceneImmediate(0);
    Step();
    // Drops what the boot scene recorded while starting, so the checks below see only events
    // caused by the change of scene.
    events.clear();

    world.LoadScene(1);
    EXPECT_EQ(world.activeSceneIndex(), 0) << "a load waits for the end of the frame";
    Step();
    EXPECT_EQ(world.activeSceneIndex(), 1);
    ASSERT_TRUE(survivor);
    // An object kept across loads gets no hook at all from the switch, neither a disable nor a
    // destroy.
    EXPECT_EQ(Index("keep:OnDisable"), -1);
    EXPECT_EQ(Index("keep:OnDestroy"), -1);
    EXPECT_GE(Index("boot:OnDestroy"), 0);
    // The two hooks must be neighbours in the list: an object is destroyed straight after it is
    // disabled.
    EXPECT_EQ(Index("boot:OnDestroy"), Index("boot:OnDisable") + 1);
    // The switch came at the end of the previous frame, so the new objects need another one to
    // reach Start and Update.
    Step();
    EXPECT_LT(Index("a:Awake"), Index("b:Awake"));
    EXPECT_LT(Index("b:Awake"), Index("a:Start"));
    EXPECT_LT(Index("a:Start"), Index("a:Update"));
    EXPECT_LT(Index("b:Start"), Index("a:Update"));
    EXPECT_TRUE(Logged(LogKind::Info, "Loaded scene 1 \"level\""));
}

TEST_F(LifecycleTest, ExecutionOrderDecidesStartAndUpdateOrder) {
    const ScopedExecutionOrder<EarlyRecorder> earlyFirst(-100);
    GameObject* o = world.CreateGameObject("O");
    // Created before the early one, so creation order alone would put it first and only the
    // execution order can reverse that.
    Add(o, "late");
    auto* early = world.CreateGameObject("E")->AddComponent<EarlyRecorder>();
    early->id = "early";
    Step();
    EXPECT_LT(Index("early:Start"), Index("late:Start"));
    EXPECT_LT(Index("early:Update"), Index("late:Update"));
}

TEST_F(LifecycleTest, InstantiateWakesTheCopyInsideTheCall) {
    GameObject* tpl = world.CreateTemplate("Tpl");
    Add(tpl, "tpl");
    world.CreateTemplate("Child")->transform()->SetParent(tpl->transform());
    EXPECT_TRUE(events.empty()) << "templates get no lifecycle calls";

    GameObject* copy = world.Instantiate(*tpl);
    // The list is compared before any frame has run, so both hooks came from within Instantiate.
    // Start is absent because it waits for the next frame. The copy also took over the id, which
    // is why the events carry the template's name.
    EXPECT_EQ(events, (std::vector<std::string>{"tpl:Awake", "tpl:OnEnable"}));
    EXPECT_EQ(copy->transform()->childCount(), 1);
    EXPECT_FALSE(copy->isTemplate());
    Step();
    EXPECT_EQ(events.back(), "tpl:Update");
}

TEST_F(LifecycleTest, InactiveCopyWakesOnlyWhenActivated) {
    GameObject* tpl = world.CreateTemplate("Tpl");
    Add(tpl, "t");
    tpl->SetActive(false);
    GameObject* copy = world.Instantiate(*tpl);
    // A whole frame passes to show that running the world does not wake an inactive copy.
    Step();
    EXPECT_TRUE(events.empty());
    // Awake was held back along with OnEnable, and both now run inside this call.
    copy->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"t:Awake", "t:OnEnable"}));
}

TEST_F(LifecycleTest, DeactivationNotifiesInHierarchyOrder) {
    GameObject* parent = world.CreateGameObject("P");
    GameObject* child = world.CreateGameObject("C", parent->transform());
    GameObject* grandchild = world.CreateGameObject("G", child->transform());
    Add(parent, "p");
    Add(child, "c");
    Add(grandchild, "g");
    events.clear();
    parent->SetActive(false);
    EXPECT_EQ(events, (std::vector<std::string>{"p:OnDisable", "c:OnDisable", "g:OnDisable"}));
    // Switching off the parent leaves the child's own flag alone; only its state in the hierarchy
    // changes.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    events.clear();
    // The child is already inactive through its parent, so this records nothing. It does keep the
    // child, and the grandchild below it, off when the parent returns, which leaves p:OnEnable as
    // the only event.
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"p:OnEnable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    GameObject* o = world.CreateGameObject("O");
    Add(o, "o");
    GameObject* child = world.CreateGameObject("C", o->transform());
    // A Ref tests false once its object is gone, whereas the plain pointers must not be used after
    // the frame that destroys them.
    Ref<GameObject> ref(o);
    Ref<GameObject> childRef(child);
    Ref<Recorder> comp(o->GetComponent<Recorder>());
    Step();
    world.Destroy(o);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    Step();
    EXPECT_FALSE(ref);
    // Children and components go together with the destroyed object, though only the parent was
    // named.
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(comp);
    EXPECT_EQ(comp.get(), nullptr);
    EXPECT_EQ(world.Find("O"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyCountsScaledTime) {
    Ref<GameObject> ref(world.CreateGameObject("O"));
    world.Destroy(ref.get(), 0.5f);
    // After 0.4 seconds the 0.5 second delay is still running; the further 0.2 make 0.6 and take
    // it past the end.
    RunFor(0.4f);
    EXPECT_TRUE(ref);
    RunFor(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyImmediateInsideOwnUpdateIsSafe) {
    struct SelfDestruct : Component {
        // Removes the object while the world is still going through its updates, not at the end of
        // the frame as Destroy does.
        void Update() override { DestroyImmediate(gameObject()); }
    };
    Ref<GameObject> ref(world.CreateGameObject("O"));
    ref->AddComponent<SelfDestruct>();
    world.CreateGameObject("Other")->AddComponent<Recorder>()->id = "other";
    Step(2);
    EXPECT_FALSE(ref);
    // One update in each of the two frames: the removal in the middle of the pass must not make
    // another object miss its turn or get it twice.
    EXPECT_EQ(std::count(events.begin(), events.end(), "other:Update"), 2);
}

TEST_F(LifecycleTest, FindsByTagTypeAndName) {
    GameObject* a = world.CreateGameObject("A");
    a->SetTag("Coin");
    GameObject* b = world.CreateGameObject("B");
    b->SetTag("Coin");
    Add(b, "b");
    b->SetActive(false);
    EXPECT_EQ(world.FindWithTag("Coin"), a);
    // Both objects carry the tag, but b is inactive and is left out.
    EXPECT_EQ(world.FindGameObjectsWithTag("Coin").size(), 1u);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
    // The argument widens the search to inactive objects.
    EXPECT_EQ(world.FindObjectOfType<Recorder>(true), b->GetComponent<Recorder>());
    b->SetActive(true);
    world.CreateGameObject("Child", b->transform());
    EXPECT_EQ(world.Find("B/Child")->name, "Child");
}

TEST_F(LifecycleTest, CopiedReferencesPointIntoTheCopy) {
    struct Holder : Component {
        Ref<GameObject> target;
        Ref<GameObject> outside;
        // Replaces references found in the map of copied objects. The target was copied along with
        // the template and moves to its copy; the scene object has no entry and stays as it was.
        void RemapReferences(const CloneMap& map) override { target.Remap(map); outside.Remap(map); }
    };
    GameObject* tpl = world.CreateTemplate("Tpl");
    GameObject* inner = world.CreateTemplate("Inner");
    inner->transform()->SetParent(tpl->transform());
    GameObject* scene = world.CreateGameObject("Scene");
    auto* holder = tpl->AddComponent<Holder>();
    holder->target = inner;
    holder->outside = scene;
    GameObject* copy = world.Instantiate(*tpl);
    auto* copied = copy->GetComponent<Holder>();
    EXPECT_EQ(copied->target.get(), copy->transform()->GetChild(0)->gameObject());
    EXPECT_EQ(copied->outside.get(), scene);
}

TEST_F(LifecycleTest, EachFrameHookReachesTheTypesThatHaveIt) {
    struct Stepper : Component {
        void FixedUpdate() override { events.push_back("s:FixedUpdate"); }
        void LateUpdate() override { events.push_back("s:LateUpdate"); }
    };
    // Update comes from a base class; a copy keeps its hooks.
    GameObject* tpl = world.CreateTemplate("Tpl");
    tpl->AddComponent<EarlyRecorder>()->id = "inherited";
    tpl->AddComponent<Stepper>();
    world.Instantiate(*tpl);
    // A step of exactly one fixed interval brings exactly one FixedUpdate, which the full
    // comparison below relies on.
    world.Step(Time::fixedDeltaTime);
    EXPECT_EQ(events, (std::vector<std::string>{"inherited:Awake", "inherited:OnEnable", "inherited:Start",
                                                "s:FixedUpdate", "inherited:Update", "s:LateUpdate"}));
}

TEST_F(LifecycleTest, AStartPutOffWhileInactiveRunsInOrderOnceActive) {
    GameObject* first = world.CreateGameObject("First");
    Add(first, "first");
    // Switched off before the first frame, so its Start is put off while that frame runs.
    first->SetActive(false);
    Step();
    EXPECT_EQ(Index("first:Start"), -1);
    Add(world.CreateGameObject("Second"), "second");
    // Both objects now have a Start pending for the same frame. The one that waited is older and
    // goes first, and both Starts come before the first Update.
    first->SetActive(true);
    Step();
    EXPECT_LT(Index("first:Start"), Index("second:Start")) << "creation order, as if it had never waited";
    EXPECT_LT(Index("second:Start"), Index("first:Update"));
}
