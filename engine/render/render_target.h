#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/gl_functions.h"

namespace engine {

// The off-screen image a frame is drawn into: colour and depth, multisampled
// when asked, resolved into a plain colour image that is read back for
// screenshots and copied to the window.
class RenderTarget {
public:
    RenderTarget() = default;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget() { Release(); }

    // (Re)creates the images; false (and logged) when the driver refuses.
    bool Resize(int width, int height, int samples);
    int width() const { return width_; }
    int height() const { return height_; }

    void BindForDrawing() const;
    // Finishes the frame: resolves the samples into the readable image.
    void Resolve() const;
    // Copies the resolved image to the default framebuffer of the current context.
    void PresentTo(int windowWidth, int windowHeight) const;
    // RGBA rows of the resolved image, top row first, fully opaque.
    std::vector<std::uint8_t> ReadPixels() const;

private:
    void Release();

    int width_ = 0;
    int height_ = 0;
    int samples_ = 0;
    GLuint drawFramebuffer_ = 0;
    GLuint colorBuffer_ = 0;
    GLuint depthBuffer_ = 0;
    GLuint resolveFramebuffer_ = 0;
    GLuint resolveColor_ = 0;
};

}  // namespace engine
