#include "engine/serialize/json_file.h"

#include <fstream>
#include <sstream>
#include <string>

namespace engine {

std::optional<Json> ParseJson(std::string_view text, ReadContext& ctx) {
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        // The library's text starts with its own tag: "[json.exception.parse_error.101] parse error at ...".
        std::string why = e.what();
        if (const auto close = why.find("] "); why.starts_with("[json.exception") && close != std::string::npos) {
            why.erase(0, close + 2);
        }
        ctx.Fail("valid JSON (" + why + ")");
        return std::nullopt;
    }
}

std::optional<Json> ReadJsonFile(const std::filesystem::path& file, ReadContext& ctx) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        ctx.Fail("an existing, readable file");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        ctx.Fail("a readable file");
        return std::nullopt;
    }
    return ParseJson(text.str(), ctx);
}

}  // namespace engine
