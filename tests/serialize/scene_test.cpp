/*
 * Loads a scene written as JSON into a test world and checks the objects, references, template
 * copies and event bindings that come out of it. The scene fixture's constructor writes a template
 * file and a scene file and registers the scene under index 0; its tests load that index and look
 * objects up by path. The last test uses no scene and calls methods by name through the type
 * registry.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/serialize/object_dumper.h"
#include "tests/serialize/data_fixture.h"
#include "tests/serialize/probe_types.h"

using namespace engine;
using serialize_test::DataTest;
using serialize_test::Marker;
using serialize_test::Probe;

namespace {

class SceneFileTest : public DataTest {
protected:
    SceneFileTest() {
        // The anchor points at the template's own child as "Enemy/Gun". In the copy named Enemy1
        // the same reference has to lead to "Enemy1/Gun" instead.
        Write("templates/Enemy.json", R"({"name": "Enemy",
            "components": {"Probe": {"count": 1, "anchor": {"ref": "Enemy/Gun", "component": "Transform"}}},
            "children": [{"name": "Gun", "position": [0, 1, 0]}]})");
        // A names B, which comes later in the array, and B names A, so neither order of creation
        // could resolve both references on the spot. The four bindings cover a whole number, a
        // whole number for a float, a string and no argument.
        Write("scenes/main.json", R"({"objects": [
            {"name": "A", "components": {"Probe": {
                "partner": {"ref": "B", "component": "Probe"},
                "onClick": [
                    {"target": {"ref": "B", "component": "Probe"}, "method": "SetCount", "arg": 5},
                    {"target": {"ref": "B", "component": "Probe"}, "method": "SetSpeed", "arg": 2},
                    {"target": {"ref": "B", "component": "Probe"}, "method": "SetLabel", "arg": "hi"},
                    {"target": {"ref": "B", "component": "Probe"}, "method": "Ping"}]}}},
            {"name": "B", "components": {"Probe": {"partner": {"ref": "A", "component": "Probe"}}}},
            {"template": "Enemy", "name": "Enemy1", "position": [0, 0, 10],
             "components": {"Probe": {"count": 3}, "Marker": {"id": 2}}}]})");
        RegisterSceneFile(world, 0, "main");
    }

    // Null means either that the path finds nothing or that the object there has no Probe.
    Probe* ProbeOn(const std::string& path) {
        GameObject* o = world.Find(path);
        return o ? o->GetComponent<Probe>() : nullptr;
    }
};

TEST_F(SceneFileTest, ObjectsAreWiredToEachOtherBeforeAnyWakesUp) {
    world.LoadSceneImmediate(0);
    Probe* a = ProbeOn("A");
    Probe* b = ProbeOn("B");
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(a->gameObject()->isTemplate());
    EXPECT_EQ(a->partner.get(), b);
    EXPECT_EQ(b->partner.get(), a);
    // Every Awake already saw its partner, whichever object came first.
    EXPECT_EQ(Probe::Awakened(), (std::vector<std::string>{"A partner=B", "B partner=A", "Enemy1"}));
    // The four are A, B, Enemy1 and its child Gun; the template that Enemy1 was copied from is not
    // counted.
    EXPECT_EQ(world.LiveObjects().size(), 4u);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SceneFileTest, TemplateCopiesTakeTheirOverridesAndPointIntoThemselves) {
    world.LoadSceneImmediate(0);
    GameObject* enemy = world.Find("Enemy1");
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->transform()->position(), Vector3(0, 0, 10));
    // The scene entry's 3 replaces the template's 1, and Marker is added although the template has
    // none.
    EXPECT_EQ(enemy->GetComponent<Probe>()->count, 3);
    EXPECT_EQ(enemy->GetComponent<Marker>()->id, 2);
    EXPECT_EQ(enemy->GetComponent<Probe>()->anchor.get(), world.Find("Enemy1/Gun")->transform());
    // Looking at the template after the load shows that the overrides went into the copy alone.
    GameObject* original = Resources::Load("Enemy");
    EXPECT_EQ(original->GetComponent<Probe>()->count, 1);
    EXPECT_EQ(original->GetComponent<Marker>(), nullptr);

    // Copies made at run time point into themselves too.
    GameObject* copy = Instantiate(*original);
    EXPECT_EQ(copy->GetComponent<Probe>()->anchor.get(), copy->transform()->Find("Gun"));
    EXPECT_EQ(copy->GetComponent<Probe>()->anchor->position(), Vector3(0, 1, 0));
}

TEST_F(SceneFileTest, ButtonBindingsCallTheirMethodsWithTheirArguments) {
    world.LoadSceneImmediate(0);
    Probe* a = ProbeOn("A");
    Probe* b = ProbeOn("B");
    ASSERT_EQ(a->onClick.size(), 4u);
    for (const EventBinding& click : a->onClick) click.Invoke();
    EXPECT_EQ(b->count, 5);
    EXPECT_FLOAT_EQ(b->speed, 2.0f);
    EXPECT_EQ(b->label, "hi");
    EXPECT_EQ(b->pings, 1);
    // A binding whose target is gone does nothing.
    world.DestroyImmediate(b->gameObject());
    // Index 3 is the Ping binding; it converts to false once its target is destroyed.
    EXPECT_FALSE(a->onClick[3]);
    a->onClick[3].Invoke();
}

TEST_F(SceneFileTest, ReloadingMakesFreshObjectsAndTheDumpLoadsBackEqual) {
    world.LoadSceneImmediate(0);
    const Json first = DumpScene(world, data().MakeWriteContext());
    world.LoadSceneImmediate(0);
    // Loading the same index again replaces the earlier objects; adding to them would give 8.
    EXPECT_EQ(world.LiveObjects().size(), 4u);
    // The two loads made different objects, so the dumps can only match if nothing tied to one
    // instance gets into them.
    EXPECT_EQ(DumpScene(world, data().MakeWriteContext()), first);

    ASSERT_TRUE(data().BuildSceneJson(first, "dump.json")) << Errors()[0];
    // The dump's objects join the current scene beside the loaded ones; the
    // second A points at the second B.
    std::vector<Probe*> as;
    for (GameObject* o : world.LiveObjects()) {
        if (o->name == "A") as.push_back(o->GetComponent<Probe>());
    }
    ASSERT_EQ(as.size(), 2u);
    EXPECT_NE(as[0]->partner.get(), as[1]->partner.get());
    // Going from the second A to its partner and back must end at the same A, so the new pair is
    // closed in itself.
    EXPECT_EQ(as[1]->partner->partner.get(), as[1]);
}

TEST_F(DataTest, MethodsAreCalledByNameWithFittingArguments) {
    GameObject* o = world.CreateGameObject("o");
    Probe* p = o->AddComponent<Probe>();
    EXPECT_TRUE(registry->Call(*p, "SetCount", 4));
    EXPECT_TRUE(registry->Call(*p, "SetSpeed", 3));  // an int stands for a float
    EXPECT_TRUE(registry->Call(*p, "SetFlag", true));
    EXPECT_EQ(p->count, 4);
    EXPECT_FLOAT_EQ(p->speed, 3.0f);
    EXPECT_TRUE(p->flag);

    EXPECT_FALSE(registry->Call(*p, "SetCount", std::string("x")));
    EXPECT_FALSE(registry->Call(*p, "Ping", 1));
    EXPECT_FALSE(registry->Call(*p, "Fly"));
    // The whole list is compared, so this also proves that the three accepted calls reported no
    // error.
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Method \"SetCount\" of Probe takes an int, not a string",
                                                  "Method \"Ping\" of Probe takes no argument, not an int",
                                                  "No method \"Fly\" callable by name on Probe"}));

    o->AddComponent<Marker>();
    EXPECT_EQ(registry->CallOnObject(*o, "Ping"), 1);
    std::function<void()> later = registry->Bind(*p, "Ping");
    later();
    // One ping came from CallOnObject and one from the bound function; the refused call with an
    // argument added none.
    EXPECT_EQ(p->pings, 2);
    world.DestroyImmediate(p);
    // The bound function outlives its component and must return without reaching it.
    later();
}

}  // namespace
