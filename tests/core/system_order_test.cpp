#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"

using namespace engine;

namespace {

std::vector<std::string> heard;

// A system that says its name at the start and the end of every frame.
template <SystemOrder Order>
struct Listed : WorldSystem {
    static constexpr SystemOrder kOrder = Order;
    explicit Listed(World& /*world*/) {}
    static constexpr const char* Name() {
        return Order == SystemOrder::Input ? "input" : Order == SystemOrder::Physics ? "physics" : "render";
    }
    void BeginFrame() override { heard.push_back(std::string(Name()) + " begins"); }
    void EndFrame() override { heard.push_back(std::string(Name()) + " ends"); }
};
using InputSlot = Listed<SystemOrder::Input>;
using PhysicsSlot = Listed<SystemOrder::Physics>;
using RenderSlot = Listed<SystemOrder::Render>;

struct Unplaced : WorldSystem {
    explicit Unplaced(World& /*world*/) {}
    void BeginFrame() override { heard.push_back("unplaced begins"); }
};

// At its first frame it makes a system whose place is behind it and one whose place is ahead.
struct Maker : WorldSystem {
    static constexpr SystemOrder kOrder = SystemOrder::Physics;
    explicit Maker(World& world) : world_(world) {}
    void BeginFrame() override {
        heard.push_back("maker begins");
        world_.GetSystem<InputSlot>();
        world_.GetSystem<RenderSlot>();
    }
    World& world_;
};

std::vector<std::string> Frame(World& world) {
    heard.clear();
    world.Step(0.01f);
    return heard;
}

}  // namespace

TEST(SystemOrderTest, SystemsRunInTheWrittenOrderWhicheverIsMadeFirst) {
    World world;
    world.GetSystem<Unplaced>();
    world.GetSystem<RenderSlot>();
    world.GetSystem<PhysicsSlot>();
    world.GetSystem<InputSlot>();
    EXPECT_EQ(Frame(world), (std::vector<std::string>{"input begins", "physics begins", "render begins",
                                                      "unplaced begins", "input ends", "physics ends", "render ends"}));
}

TEST(SystemOrderTest, ASystemMadeDuringAPhaseJoinsItOnlyWhenItsPlaceIsStillAhead) {
    World world;
    world.GetSystem<Maker>();
    // Input's place was passed: it begins at the next frame. Render's was
    // ahead: it begins in this one. Maker, moved up a place by input, runs once.
    EXPECT_EQ(Frame(world), (std::vector<std::string>{"maker begins", "render begins", "input ends", "render ends"}));
    EXPECT_EQ(Frame(world), (std::vector<std::string>{"input begins", "maker begins", "render begins", "input ends",
                                                      "render ends"}));
}
