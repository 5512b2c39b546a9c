#pragma once

#include <string>

namespace engine {

// Where the game's editor data lives (scenes, templates, assets, sounds, fonts).
// Set by the app's --data flag; otherwise $VARNOK_DATA; otherwise the data/
// folder of the source tree this was built from.
class DataFolder {
public:
    static const std::string& Path();
    static void SetPath(std::string path);
    // Path() joined with a relative file or folder name.
    static std::string Join(const std::string& relative);
};

}  // namespace engine
