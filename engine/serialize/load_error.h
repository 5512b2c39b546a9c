#pragma once

#include <string>

namespace engine {

// Why a data file was rejected: the file, where in it (a JSON pointer, "/"
// for the whole document) and what was expected there.
struct LoadError {
    std::string file;
    std::string path;
    std::string expected;

    // "FILE at PATH: expected WHAT".
    std::string Where() const;
    // The one log line that reports the rejection.
    std::string Line() const { return "Can't load " + Where(); }
};

}  // namespace engine
