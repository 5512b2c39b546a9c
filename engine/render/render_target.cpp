/*
 * Manages the GL framebuffers behind a frame. Resize builds them, BindForDrawing directs drawing
 * into them, and Resolve then averages the samples into a second framebuffer that PresentTo and
 * ReadPixels read. With no multisampling that second framebuffer does not exist and both read the
 * drawn image directly. Every call that reaches GL needs the context the objects were made in to
 * be current.
 */
#include "engine/render/render_target.h"

#include <cstring>
#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

// Zero samples gives ordinary single-sampled storage. The new renderbuffer stays bound, but the
// caller still has to attach it to a framebuffer.
GLuint MakeRenderbuffer(GLenum format, int width, int height, int samples) {
    GLuint id = 0;
    gl::GenRenderbuffers(1, &id);
    gl::BindRenderbuffer(GL_RENDERBUFFER, id);
    gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    return id;
}

}  // namespace

bool RenderTarget::Resize(int width, int height, int samples) {
    // An unchanged target keeps its objects and contents. After a failure drawFramebuffer_ is 0,
    // so asking for the same size tries again.
    if (width == width_ && height == height_ && samples == samples_ && drawFramebuffer_) return true;
    Release();
    width_ = width;
    height_ = height;
    samples_ = samples;

    gl::GenFramebuffers(1, &drawFramebuffer_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    colorBuffer_ = MakeRenderbuffer(GL_RGBA8, width, height, samples);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    depthBuffer_ = MakeRenderbuffer(GL_DEPTH_COMPONENT24, width, height, samples);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    // Multisampled pixels cannot be read back directly, hence the plain copy. It has no depth
    // buffer because only colour is resolved.
    if (samples > 0) {
        gl::GenFramebuffers(1, &resolveFramebuffer_);
        gl::BindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
        resolveColor_ = MakeRenderbuffer(GL_RGBA8, width, height, 0);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
        complete = complete && gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    // Drawing into the target therefore needs BindForDrawing after a Resize that rebuilt it.
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::Error("Renderer: cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                   " render target with " + std::to_string(samples) + " samples");
        Release();
    }
    return complete;
}

void RenderTarget::BindForDrawing() const {
    gl::BindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    gl::Viewport(0, 0, width_, height_);
}

void RenderTarget::Resolve() const {
    if (!resolveFramebuffer_) return;
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
    // Source and destination rectangles are equal, as a multisample resolve cannot scale; any
    // stretching is left to PresentTo.
    gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void RenderTarget::PresentTo(int windowWidth, int windowHeight) const {
    // With multisampling this shows what the last Resolve wrote, so Resolve has to come first in
    // each frame.
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_ ? resolveFramebuffer_ : drawFramebuffer_);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Equal sizes copy pixel for pixel; only a stretched picture needs filtering.
    const GLenum filter = windowWidth == width_ && windowHeight == height_ ? GL_NEAREST : GL_LINEAR;
    gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, filter);
}

std::vector<std::uint8_t> RenderTarget::ReadPixels() const {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    if (pixels.empty()) return pixels;
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_ ? resolveFramebuffer_ : drawFramebuffer_);
    // Rows are packed without padding, whatever alignment was set before, as the flip below steps
    // by exactly width * 4 bytes.
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // A frame is opaque, whatever blending left in the alpha channel.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    // GL's first row is the bottom one.
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from the outside in: with height 5, rows 0 and 4 then 1 and 3 trade places, and
    // row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* top = pixels.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* bottom = pixels.data() + static_cast<std::size_t>(height_ - 1 - y) * row;
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    return pixels;
}

void RenderTarget::Release() {
    // The GL entry points are pointers filled in at run time; while this one is null there is no
    // way to delete anything.
    if (!gl::DeleteFramebuffers) return;
    const GLuint framebuffers[] = {drawFramebuffer_, resolveFramebuffer_};
    const GLuint renderbuffers[] = {colorBuffer_, depthBuffer_, resolveColor_};
    // GL ignores the name 0, so targets without a resolve image or only partly built go through
    // the same calls.
    gl::DeleteFramebuffers(2, framebuffers);
    gl::DeleteRenderbuffers(3, renderbuffers);
    // Zeroed names make a second Release harmless and force the next Resize to rebuild.
    drawFramebuffer_ = resolveFramebuffer_ = colorBuffer_ = depthBuffer_ = resolveColor_ = 0;
}

}  // namespace engine
