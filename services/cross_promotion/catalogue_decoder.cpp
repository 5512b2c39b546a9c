#include "services/cross_promotion/catalogue_decoder.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

#include "engine/core/std_compat.h"

namespace {

using Json = nlohmann::json;

// Reads the whole answer once as events before any document is built: it
// stops at the first value opened deeper than a catalogue may go, and keeps
// the reader's own words for text that is not JSON. Nothing is thrown, so the
// page build, which cannot catch a throw, refuses a bad answer as the desktop does.
class CatalogueCheck final : public nlohmann::json_sax<Json> {
public:
    std::string problem;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Open(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        problem = std::string("it is not JSON: ") + error.what();
        return false;
    }

private:
    // `depth_` counts the values around the one opening, as the document reader does.
    bool Open() {
        if (depth_++ <= kMaxCatalogueDepth) return true;
        problem = "it is nested more than " + std::to_string(kMaxCatalogueDepth) + " levels deep";
        return false;
    }
    bool Close() {
        --depth_;
        return true;
    }

    int depth_ = 0;
};

// The text form of a value, or nullopt for values that have none (null, objects, arrays).
std::optional<std::string> TextOf(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    // A number or bool takes its JSON spelling: 4.5 becomes "4.5" and true becomes "true".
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
    CatalogueCheck check;
    if (!Json::sax_parse(body.begin(), body.end(), &check)) {
        problem = check.problem;
        return std::nullopt;
    }
    const Json document = Json::parse(body.begin(), body.end(), nullptr, false);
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
