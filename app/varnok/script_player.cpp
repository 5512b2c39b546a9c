#include "app/varnok/script_player.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace varnok {

ScriptPlayer::ScriptPlayer(std::vector<ScriptAction> actions, ScriptHost& host) : host_(host) {
    for (ScriptAction& action : actions) {
        using Kind = ScriptAction::Kind;
        const Kind kind = action.kind;
        drivesInput_ = drivesInput_ || (kind != Kind::App && kind != Kind::Call && kind != Kind::Shot &&
                                        kind != Kind::Dump && kind != Kind::Recording);
        if (kind == Kind::Recording) continue;
        if (kind == Kind::Step) {
            const long frame = *action.frame;
            if (steps_.empty()) firstStep_ = frame;
            // Lengths count only for frames after the last one given (the reader said so of the others).
            const auto index = static_cast<std::size_t>(frame - firstStep_);
            if (frame < firstStep_ || index < steps_.size()) continue;
            steps_.resize(index + 1, std::numeric_limits<float>::quiet_NaN());
            steps_[index] = static_cast<float>(action.seconds);
        } else if (action.recorded()) {
            recorded_.push_back(std::move(action));
        } else {
            actions_.push_back(std::move(action));
        }
    }
}

std::optional<float> ScriptPlayer::RecordedStep(long frame) const {
    if (frame < firstStep_ || frame - firstStep_ >= static_cast<long>(steps_.size())) return std::nullopt;
    const float step = steps_[static_cast<std::size_t>(frame - firstStep_)];
    if (std::isnan(step)) return std::nullopt;
    return step;
}

bool ScriptPlayer::TakesShots() const {
    return std::any_of(actions_.begin(), actions_.end(),
                       [](const ScriptAction& a) { return a.kind == ScriptAction::Kind::Shot; });
}

void ScriptPlayer::Continue(double now) {
    switch (gesture_) {
        case Gesture::None: return;
        case Gesture::TapDown: {
            const auto point = ScriptHost::Point{current_.fromX, current_.fromY};
            host_.Finger(false, point);
            gesture_ = Gesture::None;
            return;
        }
        case Gesture::Drag: {
            const double f = current_.seconds <= 0 ? 1.0 : std::clamp((now - gestureStart_) / current_.seconds, 0.0, 1.0);
            const auto point = ScriptHost::Point{current_.fromX + static_cast<float>(f) * (current_.toX - current_.fromX),
                                                 current_.fromY + static_cast<float>(f) * (current_.toY - current_.fromY)};
            host_.Finger(true, point);
            if (f < 1.0) return;
            host_.Finger(false, point);
            gesture_ = Gesture::None;
            return;
        }
    }
}

void ScriptPlayer::Begin(const ScriptAction& action, double now) {
    switch (action.kind) {
        case ScriptAction::Kind::Tap:
            if (auto point = host_.TapPoint(action.target)) {
                current_ = action;
                current_.fromX = point->x;
                current_.fromY = point->y;
                host_.Finger(true, *point);
                gesture_ = Gesture::TapDown;
            }
            break;
        case ScriptAction::Kind::Drag:
            current_ = action;
            gestureStart_ = now;
            host_.Finger(true, {action.fromX, action.fromY});
            gesture_ = Gesture::Drag;
            break;
        case ScriptAction::Kind::Call: host_.Call(action); break;
        case ScriptAction::Kind::App: host_.App(action.target); break;
        case ScriptAction::Kind::Shot: host_.Shot(action.target); break;
        case ScriptAction::Kind::Dump: host_.Dump(action.target); break;
        case ScriptAction::Kind::Mouse:
        case ScriptAction::Kind::Touch:
        case ScriptAction::Kind::Key:
        case ScriptAction::Kind::Text:
        case ScriptAction::Kind::Screen: host_.Input(action); break;
        case ScriptAction::Kind::Recording:
        case ScriptAction::Kind::Step: break;  // read by the runner's setup and by the constructor
    }
}

void ScriptPlayer::Tick(double now, long frame) {
    // Recorded lines are input as it came, in the order it came, fingers and all.
    while (nextRecorded_ < recorded_.size() && *recorded_[nextRecorded_].frame <= frame) {
        Begin(recorded_[nextRecorded_++], now);
    }
    // A finger can only do one thing at a time: the next gesture waits until
    // the current one has let go. Other actions run beside it.
    // The finger also rests for the frame on which it let go, so an up and the
    // next down never fall into the same frame.
    const bool fingerUsed = gesture_ != Gesture::None;
    Continue(now);
    while (next_ < actions_.size() && actions_[next_].time <= now + 1e-9) {
        const ScriptAction& action = actions_[next_];
        const bool isGesture = action.kind == ScriptAction::Kind::Tap || action.kind == ScriptAction::Kind::Drag;
        if (isGesture && (fingerUsed || gesture_ != Gesture::None)) break;
        ++next_;
        Begin(action, now);
    }
}

}  // namespace varnok
