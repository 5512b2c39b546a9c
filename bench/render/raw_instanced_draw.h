#pragma once

// The baseline of the renderer benchmark: the same picture drawn with GL
// alone, as lean as a careful GL user would write it. The cubes wholly
// outside the view are left out (a bounding sphere against the six planes of
// the view, the test the engine uses, so both draw the same cubes); the
// cube's faces share their corners (8 vertices, indexed, each triangle lit
// by its last corner as the engine's shader does); the rest go in one
// instanced draw, their matrices and colours uploaded in one buffer per
// frame; then the sky. It uses the engine's own shader text, so both sides
// shade alike, and draws into a frame image of its own in the current
// context, which ReadPixels returns for comparing the two pictures.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace render_bench {

struct Instance {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
};

struct RawFrame {
    glm::mat4 viewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 cameraForward{0.0f, 0.0f, 1.0f};
};

class RawInstancedDraw {
public:
    RawInstancedDraw();
    ~RawInstancedDraw();
    RawInstancedDraw(const RawInstancedDraw&) = delete;
    RawInstancedDraw& operator=(const RawInstancedDraw&) = delete;
    // Needs a current GL context; false when something can't be made.
    bool Init(int width, int height);
    void Draw(const std::vector<Instance>& instances, const RawFrame& frame);
    // Waits until the GL has drawn it.
    void Finish();
    // The last frame as RGBA bytes, top row first.
    std::vector<std::uint8_t> ReadPixels() const;
    // Cubes and vertices the last frame drew.
    int instances() const { return static_cast<int>(drawn_.size()); }
    int vertexCount() const { return vertexCount_; }

private:
    struct Functions;
    unsigned BuildProgram(const char* vertex, const char* fragment);

    std::unique_ptr<Functions> gl_;
    bool es_ = false;
    int width_ = 0;
    int height_ = 0;
    unsigned surface_ = 0;
    unsigned sky_ = 0;
    unsigned framebuffer_ = 0;
    unsigned color_ = 0;
    unsigned depth_ = 0;
    unsigned vao_ = 0;
    unsigned emptyVao_ = 0;
    unsigned vertices_ = 0;
    unsigned indices_ = 0;
    unsigned instances_ = 0;
    int indexCount_ = 0;
    int vertexCount_ = 0;
    float cubeRadius_ = 0.0f;
    glm::vec3 cubeCenter_{0.0f};
    std::vector<Instance> drawn_;
};

}  // namespace render_bench
