// libFuzzer target: arbitrary bytes as a script. Every line that is not blank
// gives one action or one error line, never both and never neither.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/varnok/script.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::LogCount log;
    log.Take();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto actions = varnok::ParseScript(text, "fuzz.jsonl");
    const int errors = log.Take().errors;
    std::istringstream in(text);
    int lines = 0;
    for (std::string line; std::getline(in, line);) lines += line.find_first_not_of(" \t\r") != std::string::npos;
    fuzz::Check(static_cast<int>(actions.size()) + errors == lines);
    for (const auto& action : actions) fuzz::Check(action.time >= 0 && action.seconds >= 0);
    return 0;
}
