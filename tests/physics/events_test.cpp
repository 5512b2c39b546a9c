/*
 * Checks when enter events are sent, to whom, how often, and what a handler may do while it is
 * being called. EventLog components on the boxes write a line per event, and Count turns these
 * lines into the numbers under test; OnEnter lets a test run its own code from inside the event.
 * An enter marks the start of an overlap: it is not repeated while the overlap lasts, but comes
 * again once the pair has been ended and started anew.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/physics/physics_fixture.h"

using namespace engine;
using physics_testing::Mover;
using physics_testing::PhysicsTest;

namespace {

// Runs a callback from its object's OnTriggerEnter / OnCollisionEnter.
class OnEnter : public Component {
public:
    // Must be set before the first event arrives, since calling an empty std::function throws.
    std::function<void(GameObject& other)> action;
    void OnTriggerEnter(Collider& other) override { action(*other.gameObject()); }
    void OnCollisionEnter(Collision& collision) override { action(*collision.gameObject()); }
};

}  // namespace

TEST_F(PhysicsTest, KinematicBoxEntersATriggerOnceOnBothSidesAndAgainAfterLeaving) {
    GameObject* volume = Box("Volume", {0, 0, 5}, {2, 2, 2}, true);
    GameObject* runner = Box("Runner", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    Body(runner, true);
    auto* mover = runner->AddComponent<Mover>();
    mover->velocity = {0, 0, 10};

    // At 0.2 units a step the runner ends at z = 8. It overlaps the volume, which spans 4 to 6,
    // from about 3.75 to 6.25, so many steps see the overlap but only the first may report it.
    FixedSteps(40);  // through the volume and out the far side
    EXPECT_EQ(Count("Runner trigger Volume"), 1);
    EXPECT_EQ(Count("Volume trigger Runner"), 1);
    EXPECT_EQ(events.size(), 2u);

    mover->velocity = {0, 0, -10};
    FixedSteps(40);
    EXPECT_EQ(Count("Runner trigger Volume"), 2);
    EXPECT_EQ(Count("Volume trigger Runner"), 2);
    EXPECT_TRUE(volume->activeSelf());
}

TEST_F(PhysicsTest, TriggerChildCarriedByAMovingParentEnters) {
    GameObject* leader = world.CreateGameObject("Leader");
    leader->AddComponent<Mover>()->velocity = {0, 0, 10};
    Box("Member", {1, 0, 0}, {0.3f, 0.3f, 0.3f}, true, leader->transform());
    Box("Coin", {1, 0, 3}, {0.5f, 0.5f, 0.5f}, true);

    // The leader has neither collider nor body; the member moves only through its parent. After
    // ten steps it is at z = 2 with its front at 2.15, short of the coin's near side at 2.75. Ten
    // more take it to z = 4, through the coin.
    FixedSteps(10);
    EXPECT_EQ(events, std::vector<std::string>{}) << "nothing is near yet";
    FixedSteps(10);
    EXPECT_EQ(Count("Member trigger Coin"), 1);
    EXPECT_EQ(Count("Coin trigger Member"), 1);
}

TEST_F(PhysicsTest, EndingAPairAndStartingItAgainEntersAgain) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> end;
        std::function<void(GameObject&)> restart;
        // True when the pair is ended and restarted with no step between, so no step ever sees the
        // collider switched off.
        bool sameFrame;
    };
    const Case cases[] = {
        {"collider disabled", [](GameObject& o) { o.GetComponent<BoxCollider>()->SetEnabled(false); },
         [](GameObject& o) { o.GetComponent<BoxCollider>()->SetEnabled(true); }, false},
        {"object deactivated", [](GameObject& o) { o.SetActive(false); }, [](GameObject& o) { o.SetActive(true); },
         false},
        {"collider toggled between two steps", [](GameObject& o) { o.GetComponent<BoxCollider>()->SetEnabled(false); },
         [](GameObject& o) { o.GetComponent<BoxCollider>()->SetEnabled(true); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        GameObject* volume = Box("Volume", {0, 0, 0}, {4, 4, 4}, true);
        GameObject* figure = Box("Figure", {0, 0, 0}, {1, 1, 1});
        Body(figure, true);
        FixedSteps(3);
        EXPECT_EQ(Count("Figure trigger Volume"), 1);

        c.end(*figure);
        // The figure stays in place throughout, so the second enter can come only from the pair
        // having been ended. In the same-frame case physics has to notice this although the
        // overlap looks unchanged from one step to the next.
        if (!c.sameFrame) FixedSteps(3);
        c.restart(*figure);
        FixedSteps(3);
        EXPECT_EQ(Count("Figure trigger Volume"), 2);
        EXPECT_EQ(Count("Volume trigger Figure"), 2);
        world.DestroyImmediate(volume);
        world.DestroyImmediate(figure);
    }
}

TEST_F(PhysicsTest, FallingBodyLandsOnTheGroundAndBothSidesHearItOnce) {
    GameObject* ground = Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    ground->SetTag("Ground");
    GameObject* bomb = Box("Bomb", {0, 3, 0}, {0.5f, 0.5f, 0.5f});
    Rigidbody* body = Body(bomb, false, true);
    std::string landedOn;
    bomb->AddComponent<OnEnter>()->action = [&](GameObject& other) { landedOn = other.tag(); };

    // The ground's top is at y = 0, so the bomb, half a unit high, comes to rest with its centre
    // at 0.25. Three seconds leave time for the fall and for settling, during which the contact
    // must not be reported again.
    RunFor(3.0f, Time::fixedDeltaTime);
    EXPECT_EQ(landedOn, "Ground");
    EXPECT_EQ(Count("Bomb collision Ground"), 1);
    EXPECT_EQ(Count("Ground collision Bomb"), 1);
    EXPECT_NEAR(bomb->transform()->position().y, 0.25f, 0.03f) << "resting on top, pose written back";
    EXPECT_NEAR(body->velocity().y, 0.0f, 0.05f);
}

TEST_F(PhysicsTest, DestroyingEitherSideInsideAnEnterIsSafe) {
    struct Case {
        const char* name;
        bool immediate;
        bool destroyOther;
        bool solid;
    };
    const Case cases[] = {
        {"other, at once, trigger", true, true, false},   {"other, end of frame, trigger", false, true, false},
        {"itself, at once, trigger", true, false, false}, {"other, at once, collision", true, true, true},
        {"itself, at once, collision", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        GameObject* hazard = Box("Hazard", {0, 0, 0}, {2, 2, 2}, !c.solid);
        GameObject* figure = Box("Figure", {0, 0, 0}, {1, 1, 1});
        Body(figure, true);
        // The raw pointers dangle once their object is destroyed. The refs turn false instead,
        // which lets the checks and the clean-up below tell who is left.
        Ref<GameObject> hazardRef(hazard), figureRef(figure);
        // The hazard registered first, so its side is told first.
        auto* killer = hazard->AddComponent<OnEnter>();
        // The choice of victim is copied with the case, while killer is captured by reference;
        // that holds because the handler runs only inside FixedSteps below, with killer still in
        // scope.
        killer->action = [&, c](GameObject& other) {
            GameObject* victim = c.destroyOther ? &other : killer->gameObject();
            if (c.immediate) {
                world.DestroyImmediate(victim);
            } else {
                world.Destroy(victim);
            }
        };
        FixedSteps(3);
        EXPECT_FALSE(c.destroyOther ? static_cast<bool>(figureRef) : static_cast<bool>(hazardRef));
        // When the hazard destroys itself at once, the figure survives but still hears nothing, as
        // one partner is gone before its turn. With the end-of-frame destroy both sides still
        // exist at that moment, so the figure hears its event.
        const int figureHeard = Count("Figure trigger Hazard") + Count("Figure collision Hazard");
        EXPECT_EQ(figureHeard, c.immediate ? 0 : 1) << "a side destroyed at once hears nothing more";
        if (hazardRef) world.DestroyImmediate(hazard);
        if (figureRef) world.DestroyImmediate(figure);
    }
}

namespace {
struct LateSystem : WorldSystem {
    explicit LateSystem(World& /*world*/) {}
    int steps = 0;
    void FixedStep(float /*dt*/) override { ++steps; }
};
}  // namespace

TEST_F(PhysicsTest, AnEnterHandlerMayBringUpANewWorldSystem) {
    Box("Coin", {0, 0, 0}, {1, 1, 1}, true);
    GameObject* figure = Box("Figure", {0, 0, 0}, {1, 1, 1});
    Body(figure, true);
    // The system is created while physics is still handing out events in the middle of a frame, so
    // the list of systems grows while the world is stepping through it.
    figure->AddComponent<OnEnter>()->action = [&](GameObject&) { world.GetSystem<LateSystem>(); };
    struct EarlySystem : WorldSystem {
        explicit EarlySystem(World& /*world*/) {}
    };
    world.GetSystem<EarlySystem>();  // a system after physics, so the frame goes on past it
    FixedSteps(3);
    ASSERT_NE(world.FindSystem<LateSystem>(), nullptr);
    // The enter comes in the first of three steps, so the new system sees at least the other two.
    // Whether it also runs in the step that created it is left open.
    EXPECT_GE(world.FindSystem<LateSystem>()->steps, 2);
}
