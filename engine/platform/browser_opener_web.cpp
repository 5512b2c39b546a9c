#include <emscripten/emscripten.h>

#include "engine/platform/browser_opener.h"

namespace engine {

namespace {

// A blank tab first, then the address: the new page then cannot reach back
// into this one through window.opener, and a refused tab (no recent touch, a
// pop-up blocker) shows as a missing window.
EM_JS(int, OpenTab, (const char* address), {
    var tab = window.open("", "_blank");
    if (!tab) return 0;
    tab.opener = null;
    tab.location.href = UTF8ToString(address);
    return 1;
});

}  // namespace

bool OpenInBrowser(const std::string& address) { return OpenTab(address.c_str()) != 0; }

}  // namespace engine
