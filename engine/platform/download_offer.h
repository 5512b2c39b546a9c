#pragma once

#include <string>

namespace engine {

// Offers a file the game wrote to the player to keep. In a page: a small
// link at the foot of the page that downloads the file's contents as they
// are now under `name` (a second offer of the same name replaces the first).
// On the desktop the file is already where the player can reach it, so
// nothing is shown. False when nothing could be offered.
bool OfferDownload(const std::string& path, const std::string& name);

}  // namespace engine
