#include "services/cross_promotion/catalogue_decoder.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

#include "engine/core/std_compat.h"

namespace {

using Json = nlohmann::json;

struct TooDeep {};

// The text form of a value, or nullopt for values that have none (null, objects, arrays).
std::optional<std::string> TextOf(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number() || value.is_boolean()) return value.dump();
    return std::nullopt;
}

std::optional<float> ParseStar(const std::string& text) {
    float star = 0.0f;
    const char* end = text.data() + text.size();
    const auto [stop, error] = engine::FromChars(text.data(), end, star);
    if (error != std::errc() || stop != end || !std::isfinite(star)) return std::nullopt;
    return star;
}

}  // namespace

std::optional<std::vector<AppData>> DecodeCatalogue(std::string_view body, std::string& problem) {
    Json document;
    try {
        // The callback sees every value as it opens, so a deep document stops early.
        document = Json::parse(body.begin(), body.end(), [](int depth, Json::parse_event_t event, Json&) {
            if (depth > kMaxCatalogueDepth &&
                (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start)) {
                throw TooDeep{};
            }
            return true;
        });
    } catch (const TooDeep&) {
        problem = "it is nested more than " + std::to_string(kMaxCatalogueDepth) + " levels deep";
        return std::nullopt;
    } catch (const Json::exception& e) {
        problem = std::string("it is not JSON: ") + e.what();
        return std::nullopt;
    }
    if (!document.is_object()) {
        problem = "it is not a JSON object";
        return std::nullopt;
    }
    const auto data = document.find("data");
    if (data == document.end() || !data->is_array()) {
        problem = "it has no \"data\" array";
        return std::nullopt;
    }
    std::vector<AppData> entries;
    entries.reserve(data->size());
    for (std::size_t i = 0; i < data->size(); ++i) {
        const Json& item = (*data)[i];
        const std::string where = "entry " + std::to_string(i);
        if (!item.is_object()) {
            problem = where + " is not an object";
            return std::nullopt;
        }
        AppData app;
        app.id = static_cast<int>(i);
        const std::pair<const char*, std::string*> keys[] = {
            {"name", &app.name},           {"description", &app.description}, {"link_download", &app.linkDownload},
            {"image", &app.linkLogo},      {"image_cover", &app.linkBanner},
        };
        for (const auto& [key, field] : keys) {
            const auto value = item.find(key);
            std::optional<std::string> text = value == item.end() ? std::nullopt : TextOf(*value);
            if (!text) {
                problem = where + " has no text for \"" + key + "\"";
                return std::nullopt;
            }
            *field = std::move(*text);
        }
        const auto star = item.find("star");
        const std::optional<std::string> starText = star == item.end() ? std::nullopt : TextOf(*star);
        const std::optional<float> rating = starText ? ParseStar(*starText) : std::nullopt;
        if (!rating) {
            problem = where + " has no finite number for \"star\"";
            return std::nullopt;
        }
        app.star = *rating;
        entries.push_back(std::move(app));
    }
    return entries;
}
