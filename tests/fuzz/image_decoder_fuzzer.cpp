// libFuzzer target: arbitrary bytes as a picture from the catalogue service.
// The decoder must give a texture of exactly the wanted size or refuse with a
// reason, and never decode more pixels than its side limit allows (libFuzzer's
// memory limit stops a run that does).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/render/image_decoder.h"
#include "engine/render/texture.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string problem;
    const auto texture = engine::DecodeImage(std::span<const std::uint8_t>(data, size), "fuzz", 16, 8, problem);
    if (!texture) {
        fuzz::Check(!problem.empty());
        return 0;
    }
    fuzz::Check(texture->width() == 16 && texture->height() == 8);
    fuzz::Check(texture->pixels().size() == 16u * 8u * 4u);
    return 0;
}
