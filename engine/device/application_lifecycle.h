#pragma once

#include <functional>

#include "engine/core/world_system.h"
#include "engine/platform/visibility_watch.h"

union SDL_Event;

namespace engine {

class World;

// Turns the platform's window and lifecycle events into the application
// notifications of every component: OnApplicationPause(true) when the app
// goes to the background, OnApplicationPause(false) when it comes back,
// OnApplicationQuit once when it ends. A notification that would repeat the
// last one is not sent (the platform often reports one change twice).
// A page hidden in a browser pauses at once, from the host's own report
// (engine/platform/visibility_watch.h), since no frame runs while it is.
class ApplicationLifecycle : public WorldSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::Lifecycle;

    explicit ApplicationLifecycle(World& world);

    // Feeds one event from the runner's event loop; true when it was a pause,
    // resume or quit event.
    bool HandleEvent(const SDL_Event& event);

    void Pause();
    void Resume();
    // Safe to call on every way out of the run: only the first call notifies.
    void Quit();

    // Called with "pause", "resume" or "quit" whenever one is notified; an
    // empty function stops the calls.
    void SetObserver(std::function<void(const char* change)> observer) { observer_ = std::move(observer); }

    bool paused() const { return paused_; }
    bool quitting() const { return quitting_; }

private:
    World& world_;
    bool paused_ = false;
    bool quitting_ = false;
    VisibilityWatch visibility_;
    std::function<void(const char*)> observer_;
};

}  // namespace engine
