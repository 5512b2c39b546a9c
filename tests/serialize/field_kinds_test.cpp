/*
 * Checks that JSON text turns into live objects and that live objects turn back into equal JSON.
 * The fixture writes one template that fills nearly all Probe fields, together with the smaller
 * template and the data asset it names. The tests load these by name: one compares the loaded
 * fields with the text, one sends the object through a dump and a second load, and one follows the
 * data asset alone.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/serialize/object_dumper.h"
#include "tests/serialize/data_fixture.h"
#include "tests/serialize/probe_types.h"

using namespace engine;
using serialize_test::DataTest;
using serialize_test::Mood;
using serialize_test::Probe;
using serialize_test::Tuning;

namespace {

// References are paths that begin with the root's own name, such as Root/Child/Leaf, and may point
// at objects described further down. An enum can be given by name or by number, so moods mixes 0
// and "Angry". A null in targets is an empty reference that keeps its place in the list.
constexpr const char* kEverything = R"({
  "name": "Root",
  "tag": "Player",
  "layer": 8,
  "position": [1, 2, 3],
  "rotation": [0, 90, 0],
  "scale": [2, 2, 2],
  "components": {
    "Probe": {
      "flag": true, "count": -7, "speed": 2.5, "label": "héllo",
      "offset": [0.1, -2, 3e2], "tint": [1, 0.5, 0, 0.25],
      "mood": "Angry", "moods": [0, "Angry"],
      "numbers": [1, 2, 3], "switches": [true, false, true], "points": [[1, 2, 3], [4, 5, 6]],
      "target": {"ref": "Root/Child"},
      "anchor": {"ref": "Root/Child", "component": "Transform"},
      "partner": {"ref": "Root/Child", "component": "Probe"},
      "targets": [{"ref": "Root"}, null, {"ref": "Root/Child/Leaf"}],
      "prefab": {"template": "Bullet"},
      "tuning": {"asset": "Hard"},
      "material": "Gold", "mesh": "Cube", "sprite": "Coin", "texture": "Sky", "clip": "Pop", "controller": "Hero",
      "waypoints": [{"at": [0, 0, 5], "wait": 0.5, "marker": {"ref": "Root/Child/Leaf", "component": "Transform"}}]
    },
    "Marker": {"id": 4}
  },
  "children": [
    {"name": "Child", "active": false, "components": {"Probe": {"count": 1}},
     "children": [{"name": "Leaf"}]}
  ]
})";

class FieldKindsTest : public DataTest {
protected:
    // The constructor only writes files. Loading waits for the tests, by which time the names
    // Bullet and Hard used in Everything have files behind them.
    FieldKindsTest() {
        Write("templates/Bullet.json", R"({"name": "Bullet", "components": {"Marker": {"id": 9}}})");
        // Here mood is the number 2, which is Mood::Angry, and fallback is left out, so it stays
        // an empty pointer.
        Write("assets/Hard.json", R"({"type": "Tuning", "fields": {"health": 30, "title": "Hard",
            "steps": [0.5, 1], "mood": 2, "prefab": {"template": "Bullet"}}})");
        Write("templates/Everything.json", kEverything);
    }
};

TEST_F(FieldKindsTest, EveryFieldKindLoadsFromATemplateFile) {
    GameObject* root = Resources::Load("Everything");
    // The first logged error explains a failed load; the check for an empty list keeps the index
    // valid when nothing was logged.
    ASSERT_NE(root, nullptr) << (Errors().empty() ? "" : Errors()[0]);
    EXPECT_TRUE(root->isTemplate());
    EXPECT_EQ(root->tag(), "Player");
    EXPECT_EQ(root->layer, 8);
    EXPECT_EQ(root->transform()->localPosition(), Vector3(1, 2, 3));
    // The angle is compared with a tolerance, while position and scale must match exactly.
    EXPECT_NEAR(root->transform()->localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(root->transform()->localScale(), Vector3(2, 2, 2));

    auto* p = root->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    // Find takes a path below this transform, so it starts at Child, unlike the references in the
    // text, which start at Root.
    GameObject* child = root->transform()->Find("Child")->gameObject();
    GameObject* leaf = root->transform()->Find("Child/Leaf")->gameObject();
    EXPECT_FALSE(child->activeSelf());
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->count, -7);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->label, "héllo");
    // The text writes the last number as 3e2, which is 300.
    EXPECT_EQ(p->offset, Vector3(0.1f, -2.0f, 300.0f));
    EXPECT_EQ(p->tint, (Color{1, 0.5f, 0, 0.25f}));
    EXPECT_EQ(p->mood, Mood::Angry);
    EXPECT_EQ(p->moods, (std::vector<Mood>{Mood::Calm, Mood::Angry}));
    EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p->switches, (std::vector<bool>{true, false, true}));
    ASSERT_EQ(p->points.size(), 2u);
    EXPECT_EQ(p->points[1], Vector3(4, 5, 6));
    EXPECT_EQ(p->target.get(), child);
    EXPECT_EQ(p->anchor.get(), child->transform());
    EXPECT_EQ(p->partner.get(), child->GetComponent<Probe>());
    ASSERT_EQ(p->targets.size(), 3u);
    EXPECT_EQ(p->targets[0].get(), root);
    // The null entry must not be dropped: it holds index 1, so the leaf stays at index 2.
    EXPECT_FALSE(p->targets[1]);
    EXPECT_EQ(p->targets[2].get(), leaf);
    // Loading a name again gives the same template object, so comparing pointers is enough.
    EXPECT_EQ(p->prefab.get(), Resources::Load("Bullet"));
    ASSERT_TRUE(p->tuning);
    EXPECT_EQ(p->tuning->health, 30);
    EXPECT_EQ(p->tuning->mood, Mood::Angry);
    // The component and the asset name the same template and must share one object.
    EXPECT_EQ(p->tuning->prefab.get(), p->prefab.get());
    EXPECT_EQ(p->material.name, "Gold");
    EXPECT_EQ(p->controller.name, "Hero");
    ASSERT_EQ(p->waypoints.size(), 1u);
    EXPECT_EQ(p->waypoints[0].at, Vector3(0, 0, 5));
    EXPECT_EQ(p->waypoints[0].marker.get(), leaf->transform());
    EXPECT_EQ(root->GetComponent<serialize_test::Marker>()->id, 4);
    // A field could hold the expected value and still have logged a complaint, so the log is
    // checked as well.
    EXPECT_TRUE(Errors().empty());
}

TEST_F(FieldKindsTest, DumpThenLoadGivesEqualFields) {
    GameObject* root = Resources::Load("Everything");
    ASSERT_NE(root, nullptr);
    const WriteContext ctx = data().MakeWriteContext();
    const Json first = DumpObject(*root, ctx);
    // References to templates and assets are written by name, so the dump loads as it is.
    EXPECT_EQ(first["components"]["Probe"]["prefab"], Json({{"template", "Bullet"}}));
    EXPECT_EQ(first["components"]["Probe"]["tuning"], Json({{"asset", "Hard"}}));
    // Parsing gives the double 0.1. The dump has to write the float 0.1f in that short form, since
    // widening it would give about 0.10000000149 and the comparison would fail.
    EXPECT_EQ(first["components"]["Probe"]["offset"], Json::parse("[0.1, -2.0, 300.0]"));

    // The dump is loaded under a new name, so the original stays available for comparison.
    GameObject* again = data().LoadTemplateText("Again", first.dump(), "dump.json");
    ASSERT_NE(again, nullptr) << (Errors().empty() ? "" : Errors()[0]);
    const Json second = DumpObject(*again, ctx);
    // Components and children must match exactly, including the reference paths inside them; the
    // root's transform gets a small tolerance below.
    EXPECT_EQ(second["components"], first["components"]);
    EXPECT_EQ(second["children"], first["children"]);
    for (const char* key : {"position", "rotation", "scale"}) {
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(second[key][i].get<float>(), first[key][i].get<float>(), 1e-4f) << key;
    }
    // The copy's references lead into the copy, not back into the original.
    auto* p = again->GetComponent<Probe>();
    EXPECT_EQ(p->target.get(), again->transform()->Find("Child")->gameObject());
    EXPECT_EQ(p->targets[0].get(), again);
}

TEST_F(FieldKindsTest, DataAssetsAreCachedAndDumpInTheirFileForm) {
    AssetPtr<Tuning> hard = data().LoadAsset<Tuning>("Hard");
    ASSERT_TRUE(hard);
    // Both ways of loading must return the same asset, not two equal ones.
    EXPECT_EQ(hard, LoadDataAsset<Tuning>("Hard"));
    EXPECT_EQ(hard->steps, (std::vector<float>{0.5f, 1.0f}));
    // The dumper works from the registered type entry, which is looked up by the C++ type, so
    // Tuning must be registered first.
    const Json dumped = DumpAsset(*registry->Find(typeid(Tuning)), hard.get(), data().MakeWriteContext());
    EXPECT_EQ(dumped["type"], "Tuning");
    // The file gave the number 2; the dump writes the name.
    EXPECT_EQ(dumped["fields"]["mood"], "Angry");
    EXPECT_EQ(dumped["fields"]["prefab"], Json({{"template", "Bullet"}}));
    // An empty asset pointer is written as an explicit null, not left out.
    EXPECT_EQ(dumped["fields"]["fallback"], nullptr);
}

}  // namespace
