// libFuzzer target: arbitrary bytes as an animator controller. Parsing must
// give a controller or log exactly one error line, and a controller's
// indices must point inside its own lists.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/anim/animator_controller.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::LogCount log;
    log.Take();
    const auto controller =
        engine::AnimatorController::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    fuzz::Check((controller == nullptr) == (log.Take().errors == 1));
    if (!controller) return 0;
    const int states = static_cast<int>(controller->states.size());
    const int parameters = static_cast<int>(controller->parameters.size());
    fuzz::Check(states > 0 && controller->defaultState >= 0 && controller->defaultState < states);
    for (const auto& t : controller->transitions) {
        fuzz::Check(t.from >= -1 && t.from < states && t.to >= 0 && t.to < states);
        for (const auto& c : t.conditions) fuzz::Check(c.parameter >= 0 && c.parameter < parameters);
    }
    return 0;
}
