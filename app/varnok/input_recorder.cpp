/*
 * Turns observed input, app changes and frame steps into text lines tagged with a frame number,
 * and passes them to the flight recorder and, when one was opened, to a file. The header may not
 * be available at first, so lines are held back until it is and then follow it in their original
 * order. BeforeStep and AfterStep have to enclose each frame: the first writes the step and moves
 * the number on, the second flushes the file and lets the flight recorder act.
 */
#include "app/varnok/input_recorder.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "app/varnok/flight_recorder.h"
#include "app/varnok/recorded_lines.h"
#include "engine/core/append_file.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/device/application_lifecycle.h"
#include "engine/input/input_system.h"

namespace varnok {

InputRecorder::InputRecorder(engine::World& world, FlightRecorder& flight, Header header, const std::string& file)
    : world_(world), flight_(flight), header_(std::move(header)) {
    if (!file.empty()) {
        const std::string problem = engine::OutputFileProblem(file);
        file_ = problem.empty() ? std::fopen(file.c_str(), "wb") : nullptr;
        if (!file_) {
            engine::Log::Error("Recording " + file + " " + (problem.empty() ? "cannot be opened for writing" : problem) +
                               "; the run is not recorded to it");
        }
    }
    // Both observers capture this, so the destructor clears them before anything else is torn
    // down.
    world_.GetSystem<engine::InputSystem>().SetObserver([this](const engine::InputEvent& e) { Observe(e); });
    world_.GetSystem<engine::ApplicationLifecycle>().SetObserver(
        [this](const char* change) { Line(RecordedAppLine(frame_, change)); });
}

InputRecorder::~InputRecorder() {
    world_.GetSystem<engine::InputSystem>().SetObserver({});
    world_.GetSystem<engine::ApplicationLifecycle>().SetObserver({});
    // The last chance to get the header, so the wait flag is true here. It comes before fclose so
    // that lines still held back can reach the file.
    StartWriting(true);
    if (file_) std::fclose(file_);
}

void InputRecorder::Observe(const engine::InputEvent& event) {
    using Kind = engine::InputEvent::Kind;
    if (event.kind == Kind::Touch || event.kind == Kind::TouchCancel) {
        const auto held = std::find(fingersDown_.begin(), fingersDown_.end(), event.fingerId);
        if (event.kind == Kind::Touch && event.down && held == fingersDown_.end()) {
            fingersDown_.push_back(event.fingerId);
            // Compared with exactly 3, so a fourth finger makes no second request. Repeated down
            // events of a held finger do not count, since its id is already in the list.
            if (fingersDown_.size() == 3) flight_.Request("on a three-finger tap");
        } else if (!(event.kind == Kind::Touch && event.down) && held != fingersDown_.end()) {
            fingersDown_.erase(held);
        }
    }
    // The same mouse again changes nothing the game can see: it is kept once.
    if (event.kind == Kind::Mouse) {
        if (lastMouse_ && lastMouse_->first == event.position && lastMouse_->second == event.buttons) return;
        lastMouse_ = {event.position, event.buttons};
    }
    Line(RecordedInputLine(frame_, event));
}

void InputRecorder::Line(const std::string& line) {
    if (header_) {
        waiting_.push_back(line);
        return;
    }
    flight_.Append(line);
    if (file_) std::fputs(line.c_str(), file_);
}

void InputRecorder::StartWriting(bool wait) {
    if (!header_) return;
    const std::optional<std::string> first = header_(wait);
    if (!first) return;
    // Cleared before the replay below, because Line holds lines back while header_ is set and
    // would add to waiting_ during the loop over it.
    header_ = nullptr;
    flight_.SetHeader(*first);
    if (file_) std::fputs(first->c_str(), file_);
    for (const std::string& line : waiting_) Line(line);
    waiting_.clear();
    waiting_.shrink_to_fit();
}

void InputRecorder::BeforeStep(float seconds) {
    StartWriting(false);
    // Input seen before this call carries the same number as the step it precedes; anything later
    // belongs to the next frame. Two inputs before the first step are thus tagged with the same
    // number as that step.
    Line(RecordedStepLine(frame_, seconds));
    ++frame_;
    elapsed_ += seconds;
}

void InputRecorder::AfterStep() {
    // Flushed each frame, so a process that dies later does not take the lines of finished frames
    // with it in the buffer.
    if (file_) std::fflush(file_);
    flight_.AfterFrame(elapsed_);
}

}  // namespace varnok
