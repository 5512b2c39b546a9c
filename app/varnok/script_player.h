#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/varnok/script.h"

namespace varnok {

// What a script acts on. The runner implements it over the real game: input
// goes through the same path a finger takes.
class ScriptHost {
public:
    struct Point {
        float x, y;  // normalised screen coordinates, y down
    };
    virtual ~ScriptHost() = default;
    // Where on screen a named object is; logs and returns nothing when it can't be tapped.
    virtual std::optional<Point> TapPoint(const std::string& target) = 0;
    // The one scripted finger: down or up at a point.
    virtual void Finger(bool down, Point at) = 0;
    virtual void Call(const ScriptAction& action) = 0;
    virtual void App(const std::string& what) = 0;
    virtual void Shot(const std::string& file) = 0;
    virtual void Dump(const std::string& file) = 0;
};

// Runs a script's actions, in file order, at the first frame at or after
// their time. A tap is a finger down on one frame and up on the next; a drag
// moves the finger a little every frame.
class ScriptPlayer {
public:
    ScriptPlayer(std::vector<ScriptAction> actions, ScriptHost& host) : actions_(std::move(actions)), host_(host) {}
    // Call once per frame, before the frame runs, with unscaled seconds since start.
    void Tick(double now);
    bool finished() const { return next_ >= actions_.size() && gesture_ == Gesture::None; }

private:
    enum class Gesture { None, TapDown, Drag };
    // Moves an ongoing gesture on by one frame.
    void Continue(double now);
    void Begin(const ScriptAction& action, double now);

    std::vector<ScriptAction> actions_;
    ScriptHost& host_;
    std::size_t next_ = 0;
    Gesture gesture_ = Gesture::None;
    ScriptAction current_;
    double gestureStart_ = 0.0;
};

}  // namespace varnok
