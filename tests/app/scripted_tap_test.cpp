#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/varnok/game_script_host.h"
#include "app/varnok/headless_runner.h"
#include "app/scenes/scenes.h"
#include "app/varnok/script.h"
#include "app/varnok/script_player.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui_system.h"
#include "tests/support/test_world.h"

namespace {

namespace fs = std::filesystem;

// A level scene of three same-sized buttons: "Open" in the clear, "Covered"
// under a panel that takes touches, "Locked" not interactable. Each click
// hides its own marker, so the dump tells which buttons got a tap.
constexpr const char* kLevel = R"({"objects": [
  {"name": "MarkOpen", "components": {"HidePanel": {"panel": {"ref": "MarkOpen"}}}},
  {"name": "MarkCovered", "components": {"HidePanel": {"panel": {"ref": "MarkCovered"}}}},
  {"name": "MarkLocked", "components": {"HidePanel": {"panel": {"ref": "MarkLocked"}}}},
  {"name": "Canvas", "components": {"Canvas": {}, "RectTransform": {}}, "children": [
    {"name": "Open", "components": {
      "RectTransform": {"anchoredPosition": [0, 600], "sizeDelta": [400, 200]}, "Image": {},
      "Button": {"onClick": [{"target": {"ref": "MarkOpen", "component": "HidePanel"}, "method": "Hide"}]}}},
    {"name": "Covered", "components": {
      "RectTransform": {"anchoredPosition": [0, 0], "sizeDelta": [400, 200]}, "Image": {},
      "Button": {"onClick": [{"target": {"ref": "MarkCovered", "component": "HidePanel"}, "method": "Hide"}]}}},
    {"name": "Locked", "components": {
      "RectTransform": {"anchoredPosition": [0, -600], "sizeDelta": [400, 200]}, "Image": {},
      "Button": {"interactable": false,
                 "onClick": [{"target": {"ref": "MarkLocked", "component": "HidePanel"}, "method": "Hide"}]}}},
    {"name": "Cover", "components": {
      "RectTransform": {"anchoredPosition": [0, 0], "sizeDelta": [600, 300]}, "Image": {"color": [0, 0, 0, 0.5]}}}
  ]}
]})";

class ScriptedTapTest : public testing_support::TestWorld {
protected:
    ScriptedTapTest() : dir_(fs::temp_directory_path() / ("varnok_tap_" + std::to_string(::getpid()))) {
        // The folder has to exist before Write runs, since an ofstream creates no folders and
        // Write does not report a failed open.
        fs::create_directories(dir_ / "scenes");
        Write("scenes/boot.json", R"({"objects": [{"name": "StartScene", "components": {"StartScene": {}}}]})");
        Write("scenes/level.json", kLevel);
    }
    ~ScriptedTapTest() override { fs::remove_all(dir_); }

    void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
    std::string dirPath() const { return dir_.string(); }

    // Runs the script for a second and returns the dump it wrote at its end.
    nlohmann::json RunScript(const std::string& script) {
        // The dump is added at 0.9 seconds, inside the one-second run, so a script's own actions
        // have to be finished before then to show in it.
        const std::string dump = (dir_ / "dump.json").string();
        varnok::RegisterScenes(world, dir_.string());
        varnok::GameScriptHost host(world, [](const std::string&) { return false; });
        varnok::ScriptPlayer player(
            varnok::ParseScript(script + "{\"t\": 0.9, \"dump\": \"" + dump + "\"}\n", "tap"), host);
        varnok::HeadlessRunner(world).Run(1.0, &player);
        // parse throws on an absent or broken dump, which fails the test instead of giving an
        // empty result.
        return nlohmann::json::parse(std::ifstream(dump));
    }

    // Returns the flag of the first object with that name. An unknown name records a failure of
    // its own, because the returned false alone would satisfy a test that expects a hidden marker.
    static bool Active(const nlohmann::json& dump, const std::string& name) {
        for (const auto& object : dump["objects"]) {
            if (object["name"] == name) return object["activeSelf"].get<bool>();
        }
        ADD_FAILURE() << "no " << name << " in the dump";
        return false;
    }

private:
    fs::path dir_;
};

TEST_F(ScriptedTapTest, TapsReachOnlyTheButtonInTheClear) {
    // One tap names its button by path, the others by bare name. They are 0.2 seconds apart, and
    // the last leaves 0.4 seconds before the dump.
    const auto dump = RunScript(
        "{\"t\": 0.1, \"tap\": \"Canvas/Open\"}\n"
        "{\"t\": 0.3, \"tap\": \"Covered\"}\n"
        "{\"t\": 0.5, \"tap\": \"Locked\"}\n");
    EXPECT_FALSE(Active(dump, "MarkOpen"));
    // The cover is 600 x 300 at the same spot as the 400 x 200 button and comes later among the
    // siblings, so it takes the touch. Open sits 600 higher, more than the two half heights of 100
    // and 150 together, and stays clear of it.
    EXPECT_TRUE(Active(dump, "MarkCovered"));
    EXPECT_TRUE(Active(dump, "MarkLocked"));
}

// A page draws at the display's pixel ratio, and drawing lays the interface
// out again at the frame image's size: the next frame's tap still finds its
// button where the frame's input sees it, in screen units.
TEST_F(ScriptedTapTest, TapsFindTheirButtonAfterAFrameDrawnAtThreeTimesTheScreensPixels) {
    varnok::RegisterScenes(world, dirPath());
    varnok::GameScriptHost host(world, [](const std::string&) { return false; });
    varnok::ScriptPlayer player(varnok::ParseScript("{\"t\": 0.1, \"tap\": \"Canvas/Open\"}\n", "tap"), host);
    world.LoadSceneImmediate(kBootSceneIndex);
    auto& input = world.GetSystem<engine::InputSystem>();
    auto& ui = world.GetSystem<engine::UiSystem>();
    for (int frame = 0; frame < 30; ++frame) {
        player.Tick(frame / 60.0);
        world.Step(1.0f / 60.0f);
        ui.BuildDrawList(input.screenWidth() * 3, input.screenHeight() * 3);
    }
    const engine::GameObject* open = world.Find("MarkOpen", true);
    ASSERT_NE(open, nullptr);
    EXPECT_FALSE(open->activeSelf());
    EXPECT_NE(world.Find("MarkCovered"), nullptr);
}

TEST_F(ScriptedTapTest, DragMovesTheMouseDrivenTouch) {
    // The drag ends at about 0.4 seconds, well before the dump, so the dump shows the resting
    // position and the released button.
    const auto dump = RunScript("{\"t\": 0.1, \"drag\": {\"from\": [0.2, 0.5], \"to\": [0.8, 0.5], \"seconds\": 0.3}}\n");
    const auto& mouse = dump["input"]["mousePosition"];
    // Ends at 80 % of the 540 x 960 screen's width, half way up, the button let go.
    EXPECT_NEAR(mouse[0].get<double>(), 432.0, 1.0);
    // Half of 960 is the same counted from the top or the bottom, so this line does not depend on
    // which way y runs.
    EXPECT_NEAR(mouse[1].get<double>(), 480.0, 1.0);
    EXPECT_FALSE(dump["input"]["mouseButton"].get<bool>());
}

}  // namespace
