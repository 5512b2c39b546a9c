#include <SDL.h>
#include <gtest/gtest.h>

// Mesa's drivers keep allocations of their own until the process ends, and
// the leak checker would report them against this program. Keeping the GL
// library loaded for the whole run lets the checker name the driver, and
// these suppressions leave exactly the driver's allocations out.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libLLVM\nleak:libEGL_mesa\nleak:libGLX_mesa\nleak:libgallium\nleak:libglapi\nleak:libdbus\n";
}

namespace {

class KeepGlLoaded : public testing::Environment {
public:
    void SetUp() override {
        // Without a display server, SDL's offscreen driver renders through EGL.
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        loaded_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    }

private:
    bool loaded_ = false;
};

const testing::Environment* const kKeepGlLoaded = testing::AddGlobalTestEnvironment(new KeepGlLoaded);

}  // namespace
