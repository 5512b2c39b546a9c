#include "app/varnok/window_runner.h"

#include <SDL.h>

#include "app/scenes/scenes.h"
#include "app/varnok/script_player.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/device/application_lifecycle.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"

namespace varnok {

namespace {
constexpr double kScriptFrameSeconds = 1.0 / 60.0;
}  // namespace

bool WindowRunner::Open() {
    // Touches reach the game as touches only; the mouse stands in for finger 0 itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    return world_.GetSystem<engine::RenderSystem>().OpenWindow("Varnok", options_.windowWidth, options_.windowHeight);
}

void WindowRunner::Pump(bool pointerInput) {
    auto& input = world_.GetSystem<engine::InputSystem>();
    auto& life = world_.GetSystem<engine::ApplicationLifecycle>();
    const float height = static_cast<float>(input.screenHeight());
    const float width = static_cast<float>(input.screenWidth());
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (life.HandleEvent(event)) continue;
        const bool pointer = event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN ||
                             event.type == SDL_MOUSEBUTTONUP || event.type == SDL_FINGERDOWN ||
                             event.type == SDL_FINGERMOTION || event.type == SDL_FINGERUP;
        if (pointer && !pointerInput) continue;
        switch (event.type) {
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                int x = 0, y = 0;
                const Uint32 state = SDL_GetMouseState(&x, &y);
                int buttons = 0;
                if (state & SDL_BUTTON_LMASK) buttons |= engine::InputSystem::kLeftButton;
                if (state & SDL_BUTTON_RMASK) buttons |= engine::InputSystem::kRightButton;
                if (state & SDL_BUTTON_MMASK) buttons |= engine::InputSystem::kMiddleButton;
                input.InjectMouse({static_cast<float>(x), height - static_cast<float>(y)}, buttons);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                // Finger ids 1 and up: 0 belongs to the mouse.
                input.InjectTouch(static_cast<int>(event.tfinger.fingerId % 1000) + 1,
                                  {event.tfinger.x * width, (1.0f - event.tfinger.y) * height},
                                  event.type != SDL_FINGERUP);
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    input.SetScreenSize(event.window.data1, event.window.data2);
                }
                break;
            default: break;
        }
    }
}

long WindowRunner::Run(std::optional<double> seconds, ScriptPlayer* script) {
    world_.LoadSceneImmediate(kBootSceneIndex);
    auto& life = world_.GetSystem<engine::ApplicationLifecycle>();
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    long frames = 0;
    while (!life.quitting() && !(seconds && engine::Time::unscaledTime >= *seconds)) {
        Pump(script == nullptr);
        if (script) script->Tick(static_cast<double>(frames) * kScriptFrameSeconds);
        if (life.quitting()) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        const double delta = static_cast<double>(now - last) / frequency;
        last = now;
        // The first frame has nothing before it to measure: count it as one display frame.
        const bool fixed = script != nullptr || frames == 0;
        world_.Step(static_cast<float>(fixed ? kScriptFrameSeconds : delta));
        ++frames;
    }
    return frames;
}

}  // namespace varnok
