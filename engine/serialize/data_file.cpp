#include "engine/serialize/data_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <type_traits>
#include <vector>

#include "engine/serialize/read_context.h"

namespace engine {

namespace {

std::optional<std::string> Refuse(LoadError& why, const std::filesystem::path& file, std::string expected) {
    why = LoadError{file.string(), "/", std::move(expected)};
    return std::nullopt;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

std::optional<std::string> ReadDataFile(const std::filesystem::path& file, LoadError& why, std::uintmax_t maxBytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (ec || !fs::exists(status)) return Refuse(why, file, "an existing file");
    if (fs::is_directory(status)) return Refuse(why, file, "a file, not a directory");
    // A pipe or a device could block or never end.
    if (!fs::is_regular_file(status)) return Refuse(why, file, "a regular file");
    const std::string limit = "a file of at most " + std::to_string(maxBytes) + " bytes";
    const std::uintmax_t size = fs::file_size(file, ec);
    if (!ec && size > maxBytes) return Refuse(why, file, limit + ", not " + std::to_string(size));

    std::unique_ptr<std::FILE, FileCloser> in(std::fopen(file.c_str(), "rb"));
    if (!in) return Refuse(why, file, std::string("a readable file (") + std::strerror(errno) + ")");
    std::string text;
    char buffer[65536];
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, in.get());
        text.append(buffer, got);
        // The file may grow while it is read.
        if (text.size() > maxBytes) return Refuse(why, file, limit);
        if (got < sizeof buffer) break;
    }
    if (std::ferror(in.get())) return Refuse(why, file, std::string("a readable file (") + std::strerror(errno) + ")");
    if (text.empty()) return Refuse(why, file, "a file with data in it, not an empty file");
    return text;
}

namespace {

// Builds the document as the library's own reader does, and keeps the JSON
// pointer of what is being read, so a fault is reported where it is.
class PathTrackingReader {
public:
    explicit PathTrackingReader(Json& out) : dom_(out) {}

    bool null() { return Value(), dom_.null(); }
    bool boolean(bool v) { return Value(), dom_.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return Value(), dom_.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return Value(), dom_.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& text) { return Value(), dom_.number_float(v, text); }
    bool string(Json::string_t& v) { return Value(), dom_.string(v); }
    bool binary(Json::binary_t& v) { return Value(), dom_.binary(v); }
    bool start_object(std::size_t n) {
        if (TooDeep()) return false;
        Value();
        levels_.push_back({false, 0, {}});
        return dom_.start_object(n);
    }
    bool key(Json::string_t& k) {
        levels_.back().key = k;
        return dom_.key(k);
    }
    bool end_object() {
        levels_.pop_back();
        return dom_.end_object();
    }
    bool start_array(std::size_t n) {
        if (TooDeep()) return false;
        Value();
        levels_.push_back({true, 0, {}});
        return dom_.start_array(n);
    }
    bool end_array() {
        levels_.pop_back();
        return dom_.end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& e) {
        reason_ = e.what();
        overflow_ = std::is_same_v<Exception, nlohmann::detail::out_of_range>;
        // The library's text starts with its own tag: "[json.exception.parse_error.101] parse error at ...".
        if (const auto close = reason_.find("] "); reason_.starts_with("[json.exception") && close != std::string::npos) {
            reason_.erase(0, close + 2);
        }
        SetPath();
        return false;
    }

    std::string path() const { return path_.empty() ? "/" : path_; }
    const std::string& reason() const { return reason_; }
    // A number beyond a double (1e400): the library would read it as infinity.
    bool overflow() const { return overflow_; }
    bool tooDeep() const { return tooDeep_; }

private:
    struct Level {
        bool array;
        std::size_t started;  // values begun at this level
        std::string key;      // objects: the last key read
    };
    void Value() {
        if (!levels_.empty()) ++levels_.back().started;
    }
    // Refused as the value opens, so nothing deeper is ever built: code that
    // walks a document recurses once a level.
    bool TooDeep() {
        if (levels_.size() < kMaxDataJsonDepth) return false;
        tooDeep_ = true;
        SetPath();
        return true;
    }
    void SetPath() {
        // Outer levels name the element being read; the innermost the one that failed to start.
        for (std::size_t i = 0; i < levels_.size(); ++i) {
            const Level& level = levels_[i];
            const bool innermost = i + 1 == levels_.size();
            if (level.array) {
                path_ += "/" + std::to_string(innermost || level.started == 0 ? level.started : level.started - 1);
            } else if (!level.key.empty() || level.started > 0) {
                path_ += "/" + EscapePointerToken(level.key);
            }
        }
    }

    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    std::vector<Level> levels_;
    std::string path_;
    std::string reason_;
    bool overflow_ = false;
    bool tooDeep_ = false;
};

}  // namespace

std::optional<Json> ParseDataJson(std::string_view text, LoadError& why) {
    // The library refuses what is not strict JSON, invalid UTF-8 and numbers
    // beyond a double ("number overflow"); the reader adds where.
    Json document;
    PathTrackingReader reader(document);
    if (Json::sax_parse(text, &reader)) return document;
    why.path = reader.path();
    if (reader.tooDeep()) {
        why.expected = "values nested at most " + std::to_string(kMaxDataJsonDepth) + " levels deep";
        return std::nullopt;
    }
    why.expected = (reader.overflow() ? "a finite number (" : "valid JSON (") + reader.reason() + ")";
    return std::nullopt;
}

std::optional<Json> ReadDataJson(const std::filesystem::path& file, LoadError& why, std::uintmax_t maxBytes) {
    std::optional<std::string> text = ReadDataFile(file, why, maxBytes);
    if (!text) return std::nullopt;
    why.file = file.string();
    return ParseDataJson(*text, why);
}

}  // namespace engine
