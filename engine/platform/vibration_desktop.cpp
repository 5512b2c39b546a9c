#include <SDL.h>

#include "engine/core/log.h"
#include "engine/platform/vibration.h"

namespace engine {

namespace {

constexpr float kStrength = 0.75f;
constexpr Uint32 kMilliseconds = 200;

struct HapticState {
    SDL_Haptic* haptic = nullptr;
    bool reportedMissing = false;
};

HapticState& State() {
    static HapticState state;
    return state;
}

// Opens the first haptic device that can rumble. SDL_Quit closes every
// device, so a handle is only trusted while the subsystem is up.
SDL_Haptic* OpenHaptic(HapticState& state) {
    if (SDL_WasInit(SDL_INIT_HAPTIC) == 0) {
        state.haptic = nullptr;
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    }
    if (state.haptic) return state.haptic;
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) continue;
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            state.haptic = haptic;
            return haptic;
        }
        SDL_HapticClose(haptic);
    }
    return nullptr;
}

}  // namespace

void VibrateOnce() {
    HapticState& state = State();
    SDL_Haptic* haptic = OpenHaptic(state);
    if (!haptic) {
        if (!state.reportedMissing) Log::Info("Vibrate: no haptic device; vibration does nothing");
        state.reportedMissing = true;
        return;
    }
    SDL_HapticRumblePlay(haptic, kStrength, kMilliseconds);
}

}  // namespace engine
