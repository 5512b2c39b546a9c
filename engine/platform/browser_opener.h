#pragma once

#include <string>

namespace engine {

// Shows `address` in the host's web browser: the system's browser on the
// desktop (handed over as one argument, never through a shell), a new tab
// from a page, cut off from the game's page (it gets no handle on it). The
// caller checks the address first; only http and https belong here. True when
// the host took it; a browser refuses a new tab while no touch or key has
// just been made on the page.
bool OpenInBrowser(const std::string& address);

}  // namespace engine
