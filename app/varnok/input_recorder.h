#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/varnok/frame_listener.h"
#include "engine/input/touch.h"

namespace engine {
struct InputEvent;
class World;
}  // namespace engine

namespace varnok {

class FlightRecorder;

// Writes what the player did as a recording (script.h has its lines): every
// injection into the input system and every pause, resume and quit, each
// keyed to the frame it came before, and every frame's length, so a replay
// steps the same times. The lines go to the flight recorder's memory and,
// with --record, to a file as they come (flushed every frame). Nothing is
// written before the first line is known (the data folder's hash is made in
// the background and no frame waits for it); lines that come earlier wait
// for it. A third finger down while two are held asks the flight recorder
// for a write.
class InputRecorder : public FrameListener {
public:
    // The first line, '\n' included, once it can be made; with `wait`, it waits until it can.
    using Header = std::function<std::optional<std::string>(bool wait)>;
    // `file` may be empty.
    InputRecorder(engine::World& world, FlightRecorder& flight, Header header, const std::string& file);
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;
    ~InputRecorder() override;

    void BeforeStep(float seconds) override;
    void AfterStep() override;

private:
    void Observe(const engine::InputEvent& event);
    // Writes the first line and what waited for it, once it is known.
    void StartWriting(bool wait);
    void Line(const std::string& line);

    engine::World& world_;
    FlightRecorder& flight_;
    Header header_;
    std::FILE* file_ = nullptr;
    std::vector<std::string> waiting_;
    std::vector<int> fingersDown_;
    std::optional<std::pair<engine::Vector2, int>> lastMouse_;
    long frame_ = 0;
    double elapsed_ = 0.0;
};

}  // namespace varnok
