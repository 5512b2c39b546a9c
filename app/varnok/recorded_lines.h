#pragma once

#include <string>
#include <string_view>

namespace engine {
struct InputEvent;
}

namespace varnok {

// The text of one line of a recording (the forms are in script.h), ending in
// '\n'. Numbers are written so that they read back as the very same float.
std::string RecordedStepLine(long frame, float step);
std::string RecordedInputLine(long frame, const engine::InputEvent& event);
std::string RecordedAppLine(long frame, std::string_view change);

}  // namespace varnok
