#include "app/varnok/recorded_lines.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/std_compat.h"
#include "engine/input/input_system.h"

namespace varnok {

namespace {

// A float as the shortest text of its exact double value: read back as a
// double and narrowed, it is the same float again, with no rounding twice.
void Number(std::string& out, float value) {
    // "-0" would read back as the whole number 0.
    if (value == 0.0f && std::signbit(value)) {
        out += "-0.0";
        return;
    }
    char text[32];
    const auto end = engine::ToChars(text, text + sizeof text, static_cast<double>(value)).ptr;
    out.append(text, end);
}

std::string Start(long frame) { return "{\"frame\":" + std::to_string(frame) + ","; }

void Point(std::string& out, engine::Vector2 at) {
    out += '[';
    Number(out, at.x);
    out += ',';
    Number(out, at.y);
    out += ']';
}

const char* KeyName(engine::Key key) {
    switch (key) {
        case engine::Key::Backspace: return "Backspace";
        case engine::Key::Escape: return "Escape";
        case engine::Key::Return: return "Return";
    }
    return "Return";
}

}  // namespace

std::string RecordedStepLine(long frame, float step) {
    std::string line = Start(frame) + "\"step\":";
    Number(line, step);
    line += "}\n";
    return line;
}

std::string RecordedInputLine(long frame, const engine::InputEvent& event) {
    using Kind = engine::InputEvent::Kind;
    std::string line = Start(frame);
    switch (event.kind) {
        case Kind::Mouse:
            line += "\"mouse\":";
            Point(line, event.position);
            line += ",\"buttons\":" + std::to_string(event.buttons);
            break;
        case Kind::Touch:
            line += "\"touch\":" + std::to_string(event.fingerId) + ",\"at\":";
            Point(line, event.position);
            line += event.down ? ",\"phase\":\"down\"" : ",\"phase\":\"up\"";
            break;
        case Kind::TouchCancel: line += "\"touch\":" + std::to_string(event.fingerId) + ",\"phase\":\"cancel\""; break;
        case Kind::ScreenSize:
            line += "\"screen\":[" + std::to_string(event.width) + "," + std::to_string(event.height) + "]";
            break;
        case Kind::Key: line += std::string("\"key\":\"") + KeyName(event.key) + "\""; break;
        case Kind::Text:
            // Typed text is the player's: bytes that are not UTF-8 become U+FFFD rather than stopping the line.
            line += "\"text\":" + nlohmann::json(event.text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            break;
    }
    line += "}\n";
    return line;
}

std::string RecordedAppLine(long frame, std::string_view change) {
    return Start(frame) + "\"app\":\"" + std::string(change) + "\"}\n";
}

}  // namespace varnok
