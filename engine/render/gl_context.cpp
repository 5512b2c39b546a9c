/*
 * Opens a window with a GL context by trying the kinds in kKinds in turn, and gives everything
 * back in reverse order when the object dies. Create fills a GlContext step by step, so a return
 * halfway leaves the cleanup to the destructor. Function pointers are loaded only once a context
 * exists, and the description is read through them after that.
 */
#include "engine/render/gl_context.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/platform/gl_driver_warmup.h"
#include "engine/platform/screen.h"
#include "engine/render/gl_functions.h"

namespace engine {

namespace {

struct ContextKind {
    int profile;
    int major;
    int minor;
    bool es;
};

// Tried in this order and the first that works wins, so desktop GL is used only when ES 3.0 fails.
constexpr ContextKind kKinds[] = {
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true},
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false},
};

void RequestContext(const ContextKind& kind, bool depth) {
    // SDL keeps these attributes globally, so each attempt starts from the defaults and nothing
    // set earlier leaks in.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth ? 24 : 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

const char* GlText(GLenum what) {
    const GLubyte* text = gl::GetString ? gl::GetString(what) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "?";
}

}  // namespace

std::unique_ptr<GlContext> GlContext::Create(const std::string& title, int width, int height, bool visible,
                                             bool depth) {
    // SDL's video setup uses no GL, so it runs while the driver warm-up may still be going.
    const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    FinishGlDriverWarmUp();
    if (!video) {
        Log::Error(std::string("Renderer: no video (") + SDL_GetError() + ")");
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it. From here on each return
    // runs the destructor, whose SDL_QuitSubSystem pairs with the successful init above.
    std::unique_ptr<GlContext> made(new GlContext());
    const Uint32 flags = SDL_WINDOW_OPENGL | (visible ? SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE : SDL_WINDOW_HIDDEN) |
                         (WindowDrawsAtDevicePixelRatio() ? SDL_WINDOW_ALLOW_HIGHDPI : 0);
    std::string failures;
    for (const ContextKind& kind : kKinds) {
        // The window is made per attempt: on X11 the kind of context picks
        // between GLX and EGL when the window is created.
        RequestContext(kind, depth);
        made->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                         height, flags);
        if (made->window_) made->context_ = SDL_GL_CreateContext(made->window_);
        if (made->context_) {
            made->es_ = kind.es;
            break;
        }
        // The error is read before the window is destroyed, since later SDL calls may replace it.
        failures += std::string(failures.empty() ? "" : "; ") + SDL_GetError();
        if (made->window_) SDL_DestroyWindow(made->window_);
        // Cleared so that neither the next attempt nor the destructor touches the destroyed
        // window.
        made->window_ = nullptr;
    }
    EndGlDriverWarmUp();
    if (!made->context_) {
        Log::Error("Renderer: no OpenGL ES 3.0 or GL 3.3 context (" + failures + ")");
        return nullptr;  // the destructor gives the video subsystem back
    }
    if (!gl::LoadFunctions()) return nullptr;
    made->description_ = std::string(GlText(GL_VERSION)) + " on " + GlText(GL_RENDERER);
    return made;
}

GlContext::~GlContext() {
    // The context goes before its window, and both before the video subsystem they depend on.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlContext::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void GlContext::MakeCurrent() const { SDL_GL_MakeCurrent(window_, context_); }

void GlContext::Swap() const { SDL_GL_SwapWindow(window_); }

}  // namespace engine
