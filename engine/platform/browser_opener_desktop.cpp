/*
 * Hands the address to SDL, whose zero result means success.
 */
#include <SDL.h>

#include "engine/platform/browser_opener.h"

namespace engine {

bool OpenInBrowser(const std::string& address) { return SDL_OpenURL(address.c_str()) == 0; }

}  // namespace engine
