/*
 * Defines the GL function pointers and fills them through SDL; until LoadFunctions has run with a
 * context current, they are null and must not be called.
 */
#include "engine/render/gl_functions.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace engine::gl {

#define VARNOK_GL_DEFINE(type, name) type name = nullptr;
VARNOK_GL_FUNCTIONS(VARNOK_GL_DEFINE)
#undef VARNOK_GL_DEFINE

bool LoadFunctions() {
    bool complete = true;
// A missing function does not stop the loop, so one run logs all the gaps.
#define VARNOK_GL_LOAD(type, name)                                                  \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));               \
    if (!name) {                                                                    \
        Log::Error("Renderer: the GL driver has no gl" #name);                      \
        complete = false;                                                           \
    }
    VARNOK_GL_FUNCTIONS(VARNOK_GL_LOAD)
#undef VARNOK_GL_LOAD
    return complete;
}

}  // namespace engine::gl
