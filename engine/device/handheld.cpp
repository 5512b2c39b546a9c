/*
 * Plays a short rumble on the first SDL haptic device that supports it, or calls a replacement
 * function instead, which bypasses SDL altogether. The device is opened on the first call that
 * needs it, and its handle stays in a shared static for later calls.
 */
#include "engine/device/handheld.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr float kStrength = 0.75f;
constexpr Uint32 kMilliseconds = 200;

struct HandheldState {
    Handheld::Vibrator vibrator;
    SDL_Haptic* haptic = nullptr;
    bool reportedMissing = false;
};

HandheldState& State() {
    static HandheldState state;
    return state;
}

// Opens the first haptic device that can rumble. SDL_Quit closes every
// device, so a handle is only trusted while the subsystem is up.
SDL_Haptic* OpenHaptic(HandheldState& state) {
    if (SDL_WasInit(SDL_INIT_HAPTIC) == 0) {
        // Clearing the handle makes the loop below open a device again instead of returning one
        // that SDL has closed.
        state.haptic = nullptr;
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    }
    if (state.haptic) return state.haptic;
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) continue;
        // A device that opens but cannot rumble is closed again and the next index is tried.
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            state.haptic = haptic;
            return haptic;
        }
        SDL_HapticClose(haptic);
    }
    return nullptr;
}

void HapticVibrate(HandheldState& state) {
    SDL_Haptic* haptic = OpenHaptic(state);
    if (!haptic) {
        // Each call without a device searches again; only the log line is limited to one.
        if (!state.reportedMissing) Log::Info("Vibrate: no haptic device; vibration does nothing");
        state.reportedMissing = true;
        return;
    }
    SDL_HapticRumblePlay(haptic, kStrength, kMilliseconds);
}

}  // namespace

void Handheld::Vibrate() {
    HandheldState& state = State();
    if (state.vibrator) {
        state.vibrator();
    } else {
        HapticVibrate(state);
    }
}

void Handheld::SetVibrator(Vibrator vibrator) { State().vibrator = std::move(vibrator); }

}  // namespace engine
