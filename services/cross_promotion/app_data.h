#pragma once

#include <string>

// One game of the studio's catalogue, as the catalogue service describes it.
struct AppData {
    // Its index in the service's "data" array, counted before this game's own entry is dropped.
    int id = 0;
    float star = 0.0f;
    std::string name;
    std::string description;
    std::string linkDownload;
    // The logo (shown at 200 x 200) and the cover of the full-screen offer (320 x 156).
    std::string linkLogo;
    std::string linkBanner;
};
