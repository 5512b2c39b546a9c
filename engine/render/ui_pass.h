#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>

#include "engine/render/gpu_texture_cache.h"

namespace engine {

class Texture;

// One run of interface triangles: its texture (null: plain colour), its
// clip rectangle in pixels from the bottom-left corner, its indices.
struct UiPassCommand {
    const Texture* texture = nullptr;
    int clipX = 0;
    int clipY = 0;
    int clipWidth = 0;
    int clipHeight = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// Draws screen-space interface triangles over the frame, blended, with no
// depth. Vertices are records of eight floats: x, y in pixels from the
// bottom-left corner, u, v with v = 0 at a texture's top row, and straight
// RGBA. Everything here needs the frame's GL context current.
class UiPass {
public:
    // For the current context; null (and logged) when its shaders do not build.
    static std::unique_ptr<UiPass> Create();
    // Whether the context it was made for is the current one (a renderer
    // that reopens its window makes a new context, and a pass is made anew).
    bool MadeForCurrentContext() const;
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    static constexpr std::size_t kFloatsPerVertex = 8;

    void Draw(std::span<const float> vertices, std::span<const std::uint32_t> indices,
              std::span<const UiPassCommand> commands, int width, int height);

private:
    UiPass() = default;
    bool Init();

    void* context_ = nullptr;
    unsigned program_ = 0;
    int screenUniform_ = -1;
    unsigned vao_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    std::size_t vertexCapacity_ = 0;
    std::size_t indexCapacity_ = 0;
    unsigned white_ = 0;
    int frame_ = 0;
    GpuTextureCache textures_{GL_CLAMP_TO_EDGE};
};

}  // namespace engine
