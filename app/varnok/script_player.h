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
    // A recorded line (mouse, touch, key, text, screen, app) handed to the
    // input system or the lifecycle as it came.
    virtual void Input(const ScriptAction& action) = 0;
};

// Runs a script's actions, in file order, at the first frame at or after
// their time. A tap is a finger down on one frame and up on the next; a drag
// moves the finger a little every frame. A recording's lines keep their own
// order and run before the frame they name, beside the timed ones; its frame
// lengths are handed to the runner, which steps them.
class ScriptPlayer {
public:
    ScriptPlayer(std::vector<ScriptAction> actions, ScriptHost& host);
    // Call once per frame, before the frame runs, with unscaled seconds since
    // start and the number of frames run so far.
    void Tick(double now, long frame = -1);
    bool finished() const {
        return next_ >= actions_.size() && nextRecorded_ >= recorded_.size() && gesture_ == Gesture::None;
    }
    // The recorded length of `frame`; none where the script holds none.
    std::optional<float> RecordedStep(long frame) const;
    bool hasRecordedSteps() const { return !steps_.empty(); }
    // Whether the script moves the pointer (taps, drags, recorded input):
    // a window then takes no pointer of its own and no real frame times.
    bool drivesInput() const { return drivesInput_; }
    // Whether some action takes a shot, which needs the frames kept to read back.
    bool TakesShots() const;

private:
    enum class Gesture { None, TapDown, Drag };
    // Moves an ongoing gesture on by one frame.
    void Continue(double now);
    void Begin(const ScriptAction& action, double now);

    std::vector<ScriptAction> actions_;
    std::vector<ScriptAction> recorded_;
    std::size_t nextRecorded_ = 0;
    // steps_[i] is the length of frame firstStep_ + i; NaN where none was recorded.
    long firstStep_ = 0;
    std::vector<float> steps_;
    bool drivesInput_ = false;
    ScriptHost& host_;
    std::size_t next_ = 0;
    Gesture gesture_ = Gesture::None;
    ScriptAction current_;
    double gestureStart_ = 0.0;
};

}  // namespace varnok
