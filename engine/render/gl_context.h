#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

// A window (shown, or hidden for off-screen work) with an OpenGL ES 3.0
// context, or desktop GL 3.3 core where ES is missing, made current and with
// its entry points loaded.
class GlContext {
public:
    // Null (and logged) when no window or no context can be made. With
    // `depth` the window's own framebuffer has a depth buffer, for frames
    // drawn straight into it.
    static std::unique_ptr<GlContext> Create(const std::string& title, int width, int height, bool visible,
                                             bool depth = false);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    SDL_Window* window() const { return window_; }
    bool isES() const { return es_; }
    const std::string& description() const { return description_; }
    // Size of the window's drawable area in pixels.
    void DrawableSize(int& width, int& height) const;
    void MakeCurrent() const;
    void Swap() const;

private:
    GlContext() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool es_ = false;
    std::string description_;
};

}  // namespace engine
