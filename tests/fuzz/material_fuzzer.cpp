// libFuzzer target: arbitrary bytes as a material file. Reading must give a
// material or log exactly one error line: no half-built material.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/render/material_files.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::LogCount log;
    log.Take();
    const auto material =
        engine::LoadMaterialText("Fuzz", std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    fuzz::Check((material == nullptr) == (log.Take().errors == 1));
    return 0;
}
