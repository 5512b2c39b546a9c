/*
 * Checks a clip's name and builds its file path. NameProblem returns an empty string for a usable
 * name and otherwise the reason; FileIn does no checking of its own.
 */
#include "engine/audio/audio_clip.h"

#include <cctype>
#include <filesystem>
#include <string_view>

namespace engine {

std::string AudioClip::NameProblem() const {
    if (name_.empty()) return "no clip name";
    std::string_view rest = name_;
    while (true) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        // Leading, trailing and doubled slashes all give an empty part, so "/a", "a/" and "a//b"
        // end here.
        if (part.empty() || part == "." || part == "..") return "the name must be a relative path inside sounds/";
        for (const char c : part) {
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') {
                return "the name may hold only letters, digits, '_', '-', '.' and '/'";
            }
        }
        if (slash == std::string_view::npos) return {};
        rest.remove_prefix(slash + 1);
    }
}

std::string AudioClip::FileIn(const std::string& dataPath) const {
    std::filesystem::path file = std::filesystem::path(dataPath) / "sounds" / name_;
    // Appends instead of replacing, so "step.1" becomes "step.1.wav".
    if (file.extension() != ".wav") file += ".wav";
    return file.string();
}

}  // namespace engine
