/*
 * Feeds broken templates, scenes, data assets and raw files to the loaders and checks both the
 * exact error lines and what survives. Template cases are rows in a table that one parameterized
 * test runs. It writes the row's text to disk, loads it by name and compares the start of the
 * logged line. The scene and asset tests write several files that refer to one another, then
 * compare the whole error list, so the order of the lines matters as well as their wording. The
 * raw file test calls the reader directly, without a world.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/world.h"
#include "engine/serialize/data_file.h"
#include "tests/serialize/data_fixture.h"
#include "tests/serialize/probe_types.h"
#include "tests/support/scratch_path.h"

using namespace engine;
using serialize_test::DataTest;
using serialize_test::Probe;

namespace {

// A template whose root has a Probe with `fields`, a Marker and a child "Leaf".
std::string ProbeWith(const std::string& fields) {
    // The text before the fields is 42 characters long, and some expected messages depend on that.
    // With "speed": NaN the N falls at 42 + 10 = 52, the column the NotANumber row names, and in
    // the Infinity row the bad value starts at 42 + 15 = 57. Changing the root's name or the
    // spacing here shifts both. Reference rows also rely on the layout: Root carries a Probe and a
    // Marker, while Root/Leaf has no components.
    return R"({"name": "Root", "components": {"Probe": {)" + fields +
           R"(}, "Marker": {}}, "children": [{"name": "Leaf"}]})";
}

// `depth` arrays one inside the other, or objects under the key "a".
std::string NestedArrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }
// The innermost value is a plain 0, so depth 2 gives {"a": {"a": 0}}.
std::string NestedObjects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"a": )";
    return text + "0" + std::string(depth, '}');
}
// Builds the long expected paths. In the arrays row the root, the components object and the Probe
// object already take three levels, and the offset array itself is the fourth. An array reached by
// k further "/0" steps is therefore level 4 + k, and with k at the limit minus 3 it is the first
// level past the limit. In the objects row the root is level 1, so the first refused object is as
// many "/a" steps down as the limit allows levels.
std::string Repeated(const std::string& part, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += part;
    return text;
}

// Wraps a single entry in `depth` parents, giving depth + 1 entries. Each parent adds an object
// and an array, so Nested(70) is 71 + 70 = 141 JSON levels. That stays under the 192 allowed for
// raw nesting, which lets the TooDeep row reach the separate limit on children.
std::string Nested(int depth) {
    std::string text = R"({"name": "N"})";
    for (int i = 0; i < depth; ++i) text = R"({"name": "N", "children": [)" + text + "]}";
    return text;
}

// One row of the table: a faulty template and the error it must produce.
struct BrokenFile {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* label;
    std::string text;
    // Where in the file the fault is reported, as keys and list positions joined by slashes, with
    // "/" alone for the file as a whole. For text that does not parse it is the value being read
    // when parsing stopped, as in the NotJson row, which ends inside "name".
    std::string path;
    std::string expected;  // the start of what the error line says was expected
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BrokenFile. Without it a failure would show the row as raw bytes instead of its label.
void PrintTo(const BrokenFile& file, std::ostream* os) { *os << file.label; }

// Joins the data folder fixture with the table row, so each row runs in its own fresh world and
// folder.
class BadTemplateTest : public DataTest, public ::testing::WithParamInterface<BrokenFile> {};

// Rejection must be complete: a null result, one logged line, no live object and no Probe
// awakened, even where the fault sits behind parts that are sound.
TEST_P(BadTemplateTest, IsRejectedWholeWithOneErrorLine) {
    const BrokenFile& c = GetParam();
    // The name is fixed because some rows refer to it: SelfInclusion names Broken directly, and
    // CycleThroughAnother gets back to it through Loop.
    Write("templates/Broken.json", c.text);
    Write("templates/Loop.json", R"({"name": "Loop", "children": [{"template": "Broken"}]})");
    // Serves as the sound file loaded after the failure and as the template that the
    // ChildrenOnACopy row copies.
    Write("templates/Good.json", R"({"name": "Good", "components": {"Probe": {}}})");

    EXPECT_EQ(Resources::Load("Broken"), nullptr);
    const std::vector<std::string> errors = Errors();
    // Stops the test here on a wrong count, since errors[0] is read below.
    ASSERT_EQ(errors.size(), 1u);
    const std::string want = "Can't load " + (dir / "templates/Broken.json").string() + " at " + c.path + ": expected " + c.expected;
    // Only the beginning is compared, so a row can stop before the parser's own details or a long
    // list of allowed names. The full line is printed on a mismatch.
    EXPECT_EQ(errors[0].substr(0, want.size()), want) << errors[0];
    EXPECT_TRUE(world.LiveObjects().empty());
    EXPECT_TRUE(Probe::Awakened().empty());
    // The game goes on: other files still load, and the broken one is tried again (and fails again).
    EXPECT_NE(Resources::Load("Good"), nullptr);
    EXPECT_EQ(Resources::Load("Broken"), nullptr);
    // Two lines in total show that the repeated failure was logged again and that loading Good
    // logged nothing.
    EXPECT_EQ(Errors().size(), 2u);
}

const std::string kCycle = "a file that does not include itself";

// Several rows look alike but meet different checks. -1e400 is too large even for a double and
// fails in the parser, while 1e39 parses but exceeds the largest float, about 3.4e38. 3000000000
// is a valid whole number above the int maximum of 2147483647. In the UnknownEnumNumber row the
// path ends in /1, so 0 is accepted as a Mood and 1 is not.
INSTANTIATE_TEST_SUITE_P(
    Files, BadTemplateTest,
    ::testing::Values(
        BrokenFile{"NotJson", R"({"name": )", "/name", "valid JSON (parse error at line 1, column 10"},
        BrokenFile{"Empty", "", "/", "a file with data in it, not an empty file"},
        BrokenFile{"InvalidUtf8", "{\"name\": \"\xc3\x28\"}", "/name", "valid JSON (parse error at line 1, column 12: syntax error while parsing value - invalid string: ill-formed UTF-8 byte"},
        BrokenFile{"NumberOutOfRange", ProbeWith(R"("speed": -1e400)"), "/components/Probe/speed", "a finite number (number overflow parsing '-1e400')"},
        BrokenFile{"NotANumber", ProbeWith(R"("speed": NaN)"), "/components/Probe/speed", "valid JSON (parse error at line 1, column 52: syntax error while parsing value - invalid literal"},
        BrokenFile{"Infinity", ProbeWith(R"("offset": [0, Infinity, 0])"), "/components/Probe/offset/1", "valid JSON (parse error at line 1, column 57: syntax error while parsing value - invalid literal"},
        BrokenFile{"RootNotAnObject", "[1, 2]", "/", "an object entry"},
        BrokenFile{"NameNotAString", R"({"name": 5})", "/name", "a string, not a whole number"},
        BrokenFile{"UnknownEntryKey", R"({"nmae": "x"})", "/nmae", "one of \"name\""},
        BrokenFile{"LayerOutOfRange", R"({"layer": 40})", "/layer", "a layer from 0 to 31"},
        BrokenFile{"TooDeep", Nested(70), "/children/0" + [] {
                       std::string p;
                       // Starts at 1 because the literal before the lambda already supplies the
                       // first step: 1 + 63 gives 64 steps, the first entry below the permitted
                       // levels.
                       for (int i = 1; i < 64; ++i) p += "/children/0";
                       return p;
                   }(), "at most 64 levels of children"},
        // Refused as the value opens, before anything deeper is built or walked.
        BrokenFile{"ArraysNestedFarTooDeep", ProbeWith(R"("offset": )" + NestedArrays(100000)),
                   "/components/Probe/offset" + Repeated("/0", kMaxDataJsonDepth - 3),
                   "values nested at most 192 levels deep"},
        BrokenFile{"ObjectsNestedFarTooDeep", NestedObjects(1000000), Repeated("/a", kMaxDataJsonDepth),
                   "values nested at most 192 levels deep"},
        BrokenFile{"ComponentsNotAnObject", R"({"components": []})", "/components", "an object of components"},
        BrokenFile{"UnknownComponent", R"({"components": {"Nope": {}}})", "/components/Nope", "a registered component type"},
        BrokenFile{"UnknownField", ProbeWith(R"("sped": 1)"), "/components/Probe/sped", "a field of Probe"},
        BrokenFile{"FieldsNotAnObject", R"({"components": {"Probe": 3}})", "/components/Probe", "an object of Probe fields"},
        BrokenFile{"NumberAsString", ProbeWith(R"("speed": "fast")"), "/components/Probe/speed", "a number, not a string"},
        BrokenFile{"FloatTooBig", ProbeWith(R"("speed": 1e39)"), "/components/Probe/speed", "a number that fits a float"},
        BrokenFile{"IntWithFraction", ProbeWith(R"("count": 1.5)"), "/components/Probe/count", "a whole number, not a number with a fraction"},
        BrokenFile{"IntTooBig", ProbeWith(R"("count": 3000000000)"), "/components/Probe/count", "a whole number that fits an int"},
        BrokenFile{"BoolAsNumber", ProbeWith(R"("flag": 1)"), "/components/Probe/flag", "true or false"},
        BrokenFile{"VectorTooShort", ProbeWith(R"("offset": [1, 2])"), "/components/Probe/offset", "a 3-vector [x, y, z], not an array of 2"},
        BrokenFile{"VectorElement", ProbeWith(R"("offset": [1, "a", 3])"), "/components/Probe/offset/1", "a number, not a string"},
        BrokenFile{"ColourTooShort", ProbeWith(R"("tint": [1, 1, 1])"), "/components/Probe/tint", "a colour [r, g, b, a]"},
        BrokenFile{"UnknownEnumName", ProbeWith(R"("mood": "Happy")"), "/components/Probe/mood", "a Mood value (Calm, Angry)"},
        BrokenFile{"UnknownEnumNumber", ProbeWith(R"("moods": [0, 1])"), "/components/Probe/moods/1", "a Mood value (Calm, Angry)"},
        BrokenFile{"ListElement", ProbeWith(R"("numbers": [1, "2"])"), "/components/Probe/numbers/1", "a whole number, not a string"},
        BrokenFile{"ListNotAList", ProbeWith(R"("numbers": 1)"), "/components/Probe/numbers", "a list, not a whole number"},
        BrokenFile{"StructField", ProbeWith(R"("waypoints": [{"at": [0, 0, 0], "delay": 1}])"), "/components/Probe/waypoints/0/delay", "a field of Waypoint"},
        BrokenFile{"UnknownObject", ProbeWith(R"("target": {"ref": "Root/Nowhere"})"), "/components/Probe/target", "an object at \"Root/Nowhere\" in this file"},
        BrokenFile{"ReferenceForm", ProbeWith(R"("target": {"path": "Root"})"), "/components/Probe/target/path", "only \"ref\", \"template\" or \"component\""},
        BrokenFile{"ReferenceNotAnObject", ProbeWith(R"("target": "Root")"), "/components/Probe/target", "a reference {\"ref\""},
        BrokenFile{"MissingComponent", ProbeWith(R"("partner": {"ref": "Root/Leaf"})"), "/components/Probe/partner", "a Probe on \"Root/Leaf\""},
        BrokenFile{"WrongComponent", ProbeWith(R"("partner": {"ref": "Root", "component": "Marker"})"), "/components/Probe/partner", "a Marker on \"Root\" usable as Probe"},
        BrokenFile{"UnknownComponentInRef", ProbeWith(R"("anchor": {"ref": "Root", "component": "Nope"})"), "/components/Probe/anchor", "a registered component type in \"component\""},
        BrokenFile{"UnsafeTemplateName", R"({"template": "../secret"})", "/template", "template \"../secret\" to load, but templates \"../secret\" at /: expected a name of letters"},
        BrokenFile{"SelfInclusion", R"({"template": "Broken"})", "/template", "template \"Broken\" to load, but "},
        BrokenFile{"CycleThroughAnother", R"({"name": "B", "children": [{"template": "Loop"}]})", "/children/0/template", "template \"Loop\" to load, but "},
        BrokenFile{"ChildrenOnACopy", R"({"template": "Good", "children": []})", "/children", "no \"children\" on a copy of a template"},
        BrokenFile{"BindingUnknownMethod", ProbeWith(R"("onClick": [{"target": {"ref": "Root", "component": "Probe"}, "method": "Nope"}])"), "/components/Probe/onClick/0/target", "a method of Probe callable by name, not \"Nope\""},
        BrokenFile{"BindingWrongArgument", ProbeWith(R"("onClick": [{"target": {"ref": "Root", "component": "Probe"}, "method": "SetCount", "arg": "x"}])"), "/components/Probe/onClick/0/target", "an int for Probe.SetCount, not a string"},
        BrokenFile{"BindingWithoutComponent", ProbeWith(R"("onClick": [{"target": {"ref": "Root"}, "method": "Ping"}])"), "/components/Probe/onClick/0/target", "a component of this file"},
        BrokenFile{"BindingUnknownKey", ProbeWith(R"("onClick": [{"method": "Ping", "args": 1}])"), "/components/Probe/onClick/0/args", "only \"target\", \"method\" or \"arg\""}),
    [](const ::testing::TestParamInfo<BrokenFile>& file) { return std::string(file.param.label); });

// Each file on the way adds its own place and reason, outermost first: A fails because of B, B
// because of A, and the innermost reason spells out the loop. The "x" child in B puts the faulty
// entry at position 1, so the path must count siblings.
TEST_F(DataTest, CyclesAreNamedInTheErrorLine) {
    Write("templates/A.json", R"({"name": "A", "children": [{"template": "B"}]})");
    Write("templates/B.json", R"({"name": "B", "children": [{"name": "x"}, {"template": "A"}]})");
    EXPECT_EQ(Resources::Load("A"), nullptr);
    const std::string a = (dir / "templates/A.json").string();
    const std::string b = (dir / "templates/B.json").string();
    EXPECT_EQ(Errors(), std::vector<std::string>{"Can't load " + a + " at /children/0/template: expected template \"B\" to load, but " + b +
                                                 " at /children/1/template: expected template \"A\" to load, but " + a +
                                                 " at /: expected a file that does not include itself (A -> B -> A)"});
}

// Of the six entries only 0 (Fine) and 4 (Spawner) are sound. The faults cover a wrong field type,
// a template that fails to load, a reference to nothing and an entry that is not an object.
TEST_F(DataTest, ASceneLeavesOutItsBrokenObjectsWithOneLineEachAndKeepsTheRest) {
    Write("templates/Coin.json", R"({"name": "Coin", "components": {"Probe": {"speed": 1e400}}})");
    Write("templates/Spawner.json", R"({"name": "Spawner", "components": {"Probe": {"prefab": {"template": "Coin"}}}})");
    Write("scenes/level.json", R"({"objects": [
        {"name": "Fine", "components": {"Probe": {"partner": {"ref": "Lost", "component": "Probe"}, "tuning": {"asset": "Missing"}}}},
        {"name": "Wrong", "components": {"Probe": {"count": "seven"}}},
        {"template": "Coin"},
        {"name": "Lost", "components": {"Probe": {"target": {"ref": "Nowhere"}}}},
        {"template": "Spawner"},
        7]})");
    RegisterSceneFile(world, 0, "level");
    world.LoadSceneImmediate(0);
    Step(2);
    // The sound objects are made; a reference to a left-out object, or a field naming
    // an asset that cannot be loaded, is empty.
    ASSERT_NE(world.Find("Fine"), nullptr);
    // Lost exists in the file but is itself dropped, so this reference ends up empty without an
    // error line of its own. The missing tuning asset, in contrast, does get one.
    EXPECT_FALSE(world.Find("Fine")->GetComponent<Probe>()->partner);
    EXPECT_FALSE(world.Find("Fine")->GetComponent<Probe>()->tuning);
    ASSERT_NE(world.Find("Spawner"), nullptr);
    // A broken template named by a field costs only that field, whereas entry 2, which is itself a
    // copy of Coin, is lost whole.
    EXPECT_FALSE(world.Find("Spawner")->GetComponent<Probe>()->prefab);
    for (const char* gone : {"Wrong", "Coin", "Lost"}) EXPECT_EQ(world.Find(gone, true), nullptr) << gone;
    EXPECT_EQ(Probe::Awakened(), (std::vector<std::string>{"Fine", "Spawner"}));
    const std::string scene = (dir / "scenes/level.json").string();
    const std::string coin = (dir / "templates/Coin.json").string();
    // Coin is reported twice, once for entry 2 and once for Spawner's prefab, with the same fault
    // text inside two different sentences.
    const std::string coinFault = coin + " at /components/Probe/speed: expected a finite number (number overflow parsing '1e400')";
    // The lines are not in file order: the bad reference in entry 3 comes after entry 5. A
    // reference may point to a later entry, as Fine's does to Lost, so it can be judged missing
    // only once the later entries are known.
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "Can't load " + (dir / "assets/Missing.json").string() + " at /: expected an existing file (" + scene +
                                " at /objects/0/components/Probe/tuning/asset goes on without it)",
                            "Can't load " + scene + " at /objects/1/components/Probe/count: expected a whole number, not a string; the scene goes on without \"Wrong\"",
                            "Can't load " + scene + " at /objects/2/template: expected template \"Coin\" to load, but " + coinFault + "; the scene goes on without \"Coin\"",
                            "Can't load " + coinFault + " (" + (dir / "templates/Spawner.json").string() + " at /components/Probe/prefab goes on without it)",
                            "Can't load " + scene + " at /objects/5: expected an object entry {\"name\": ..., \"components\": {...}}, not a whole number; the scene goes on without object 5",
                            "Can't load " + scene + " at /objects/3/components/Probe/target: expected an object at \"Nowhere\" in this file; the scene goes on without \"Lost\""}));
}

// Unlike a fault inside one entry, a fault in the scene's outer shape refuses the whole file. Fine
// in extra.json is sound, yet the unknown "lights" key keeps it from being created.
TEST_F(DataTest, ASceneOfTheWrongShapeCreatesNothing) {
    Write("scenes/shape.json", R"({"objects": {}})");
    Write("scenes/extra.json", R"({"objects": [{"name": "Fine", "components": {"Probe": {}}}], "lights": []})");
    RegisterSceneFile(world, 0, "shape");
    RegisterSceneFile(world, 1, "extra");
    for (int index : {0, 1}) world.LoadSceneImmediate(index);
    Step(2);
    EXPECT_TRUE(world.LiveObjects().empty());
    EXPECT_TRUE(Probe::Awakened().empty());
    const std::string scenes = (dir / "scenes").string();
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "Can't load " + scenes + "/shape.json at /objects: expected a list of object entries, not an object",
                            "Can't load " + scenes + "/extra.json at /lights: expected only \"objects\" in a scene"}));
}

TEST(DataFileTest, FilesThatAreNotDataAreOneLineEach) {
    namespace fs = std::filesystem;
    const fs::path dir = testing_support::ScratchPath("varnok-data-file-test");
    // Clears what an earlier run may have left, since a failed ASSERT below returns before the
    // removal at the end.
    fs::remove_all(dir);
    // Creates the test folder too, along with a directory whose name looks like a data file.
    fs::create_directories(dir / "folder.json");
    std::ofstream(dir / "empty.json").flush();
    // One bracket, 100 spaces and one bracket make 102 bytes, over the limit of 64 passed below.
    // Each temporary stream closes at the end of its statement, so the files are complete before
    // they are read.
    std::ofstream(dir / "big.json") << "[" << std::string(100, ' ') << "]";
    std::ofstream(dir / "fine.json") << R"({"a": [1, 2.5]})";
    struct Case {
        const char* file;
        std::string expected;
    };
    const Case cases[] = {
        {"missing.json", "an existing file"},
        {"folder.json", "a file, not a directory"},
        {"empty.json", "a file with data in it, not an empty file"},
        {"big.json", "a file of at most 64 bytes, not 102"},
    };
    for (const Case& c : cases) {
        // A new error for each case, so a reason left by the previous file cannot satisfy the
        // check.
        engine::LoadError why;
        EXPECT_FALSE(engine::ReadDataJson(dir / c.file, why, 64)) << c.file;
        EXPECT_EQ(why.Line(), "Can't load " + (dir / c.file).string() + " at /: expected " + c.expected);
    }
    engine::LoadError why;
    const std::optional<engine::Json> fine = engine::ReadDataJson(dir / "fine.json", why, 64);
    // Must hold before the optional is dereferenced on the next line. At 15 bytes the file is well
    // inside the same limit that refused big.json.
    ASSERT_TRUE(fine);
    EXPECT_EQ((*fine)["a"][1], 2.5);
    fs::remove_all(dir);
}

// Covers a missing type, a type other than the one asked for, an object reference and an asset
// that names itself.
TEST_F(DataTest, BadDataAssetsAreRejected) {
    Write("assets/NoType.json", R"({"fields": {}})");
    Write("assets/OtherType.json", R"({"type": "Waypoint", "fields": {}})");
    Write("assets/ObjectRef.json", R"({"type": "Tuning", "fields": {"prefab": {"ref": "Root"}}})");
    Write("assets/Loop.json", R"({"type": "Tuning", "fields": {"fallback": {"asset": "Loop"}}})");
    Write("assets/Fine.json", R"({"type": "Waypoint", "fields": {"wait": 2}})");
    using serialize_test::Tuning;
    // The order of these names sets the order of the first four error lines. Fine is a valid
    // Waypoint and fails here only because it is asked for as a Tuning.
    for (const char* name : {"NoType", "OtherType", "ObjectRef", "Fine"}) EXPECT_EQ(data().LoadAsset<Tuning>(name), nullptr) << name;
    // An asset naming itself is loaded with that field empty: the inner load is the one refused.
    const auto loop = data().LoadAsset<Tuning>("Loop");
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->fallback, nullptr);
    const std::string assets = (dir / "assets").string();
    // Loop's line comes last and has two parts: the refused inner load with its chain, then the
    // field that was left empty because of it.
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "Can't load " + assets + "/NoType.json at /: expected a data asset {\"type\": \"Name\", \"fields\": {...}}",
                            "Can't load " + assets + "/OtherType.json at /type: expected \"Tuning\", the type this asset is loaded as",
                            "Can't load " + assets + "/ObjectRef.json at /fields/prefab: expected no object reference here: data assets have no objects",
                            "Can't load " + assets + "/Fine.json at /type: expected \"Tuning\", the type this asset is loaded as",
                            "Can't load " + assets + "/Loop.json at /: expected a file that does not include itself (Loop -> Loop) (" + assets +
                                "/Loop.json at /fields/fallback/asset goes on without it)"}));
    // The earlier refusal under the wrong type must not stick to the name: asked for as a
    // Waypoint, the same file loads.
    EXPECT_NE(data().LoadAsset<serialize_test::Waypoint>("Fine"), nullptr);
}

}  // namespace
