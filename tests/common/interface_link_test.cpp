/*
 * Checks that a link to an interface follows the life of the engine component behind it: it reads
 * null once that component is destroyed, and ResetIf clears it only when given the component it
 * points to.
 */
#include "common/interface_link.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/support/test_world.h"

namespace common_test {

class Greeter {
public:
    virtual int Greet() const = 0;

protected:
    // Protected and non-virtual, so outside code cannot delete a component through the interface;
    // its lifetime stays with the world.
    ~Greeter() = default;
};

class GreeterComponent : public engine::Component, public Greeter {
public:
    int Greet() const override { return greeting; }
    int greeting = 0;
};

class InterfaceLinkTest : public testing_support::TestWorld {
protected:
    GreeterComponent& Make(int greeting) {
        auto* component = world.CreateGameObject("Greeter")->AddComponent<GreeterComponent>();
        component->greeting = greeting;
        return *component;
    }
};

TEST_F(InterfaceLinkTest, ReadsNullOnceTheComponentIsDestroyed) {
    GameCommon::InterfaceLink<Greeter> link;
    EXPECT_FALSE(link);
    GreeterComponent& first = Make(1);
    link.Set(first);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->Greet(), 1);
    // Nothing resets the link here; destroying the object must be enough to empty it.
    world.DestroyImmediate(first.gameObject());
    EXPECT_FALSE(link);
    EXPECT_EQ(link.get(), nullptr);
}

TEST_F(InterfaceLinkTest, ResetIfLeavesALinkThatPointsElsewhere) {
    GameCommon::InterfaceLink<Greeter> link;
    GreeterComponent& old = Make(1);
    GreeterComponent& fresh = Make(2);
    link.Set(fresh);
    // The old level's teardown after the new one woke: the link stays on the new one.
    link.ResetIf(old);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->Greet(), 2);
    link.ResetIf(fresh);
    EXPECT_FALSE(link);
}

}  // namespace common_test
