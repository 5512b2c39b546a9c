#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/builtin_sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace engine;

RectTransform* Rect(World& world, Transform* parent, Vector2 size) {
    auto* rt = world.CreateGameObject("Widget", parent)->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    return rt;
}

// 200 widgets on a 540 x 960 screen: 40 buttons, each a sliced background,
// an icon and a label, laid out by a grid, plus 40 loose labels and 40
// images; a finger stays on one button.
struct Scene {
    World world;
    std::vector<Text*> labels;

    Scene() {
        GameObject* root = world.CreateGameObject("Canvas");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        RectTransform* grid = Rect(world, root->transform(), {1000, 1800});
        auto* layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
        layout->cellSize = {230, 130};
        layout->spacing = {20, 20};
        layout->columns = 4;
        for (int i = 0; i < 40; ++i) {
            RectTransform* rt = Rect(world, grid->transform(), {230, 130});
            auto* background = rt->gameObject()->AddComponent<Image>();
            background->sprite = BuiltinSprite(BuiltinShape::RoundedRect);
            background->type = ImageType::Sliced;
            rt->gameObject()->AddComponent<Button>()->onClick.AddListener([] {});
            Rect(world, rt->transform(), {60, 60})->gameObject()->AddComponent<Image>()->sprite =
                BuiltinSprite(BuiltinShape::Coin);
            auto* label = Rect(world, rt->transform(), {200, 100})->gameObject()->AddComponent<Text>();
            label->text = "Item " + std::to_string(i);
            labels.push_back(label);
        }
        for (int i = 0; i < 40; ++i) {
            auto* label = Rect(world, root->transform(), {300, 80})->gameObject()->AddComponent<Text>();
            label->text = "Label <color=#4BFB2F>" + std::to_string(i) + "</color>";
            labels.push_back(label);
            auto* image = Rect(world, root->transform(), {80, 80})->gameObject()->AddComponent<Image>();
            image->sprite = BuiltinSprite(BuiltinShape::Star);
        }
        world.GetSystem<InputSystem>().InjectTouch(1, {100, 800}, true);
        Frame();
    }

    // What the interface adds to one frame: the frame (layout and touches
    // at its start) and the draw list the renderer asks for.
    std::size_t Frame() {
        world.Step(1.0f / 60.0f);
        return world.GetSystem<UiSystem>().BuildDrawList(540, 960).indices().size();
    }
};

void BM_UiFrame200Widgets(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Scene scene;
    for (auto _ : state) benchmark::DoNotOptimize(scene.Frame());
}
BENCHMARK(BM_UiFrame200Widgets)->Unit(benchmark::kMicrosecond);

// The same with ten labels changing every frame (counters, clocks), so
// their text is laid out and rasterised again.
void BM_UiFrame200WidgetsTenChangingLabels(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Scene scene;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < 10; ++i) scene.labels[i]->text = std::to_string(frame * 10 + i);
        benchmark::DoNotOptimize(scene.Frame());
    }
}
BENCHMARK(BM_UiFrame200WidgetsTenChangingLabels)->Unit(benchmark::kMicrosecond);

}  // namespace
