/*
 * Passes the results of the data file reader and parser on to a ReadContext, copying the reason
 * for a failure into it.
 */
#include "engine/serialize/json_file.h"

#include "engine/serialize/data_file.h"

namespace engine {

std::optional<Json> ParseJson(std::string_view text, ReadContext& ctx) {
    LoadError why;
    std::optional<Json> document = ParseDataJson(text, why);
    if (!document) ctx.FailAt(why.path, why.expected);
    return document;
}

std::optional<Json> ReadJsonFile(const std::filesystem::path& file, ReadContext& ctx) {
    LoadError why;
    std::optional<std::string> text = ReadDataFile(file, why);
    if (!text) {
        // An unreadable file has no position inside it, so only the expectation is passed on.
        ctx.Fail(why.expected);
        return std::nullopt;
    }
    return ParseJson(*text, ctx);
}

}  // namespace engine
