// libFuzzer target: arbitrary bytes as the catalogue service's answer. The
// decoder must either refuse it with a reason or return complete entries
// whose ids are their indexes and whose ratings are finite numbers.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "services/cross_promotion/catalogue_decoder.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const auto apps = DecodeCatalogue(body, problem);
    if (!apps) {
        fuzz::Check(!problem.empty());
        return 0;
    }
    fuzz::Check(problem.empty());
    for (std::size_t i = 0; i < apps->size(); ++i) {
        fuzz::Check((*apps)[i].id == static_cast<int>(i));
        fuzz::Check(std::isfinite((*apps)[i].star));
    }
    return 0;
}
