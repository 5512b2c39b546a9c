#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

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
//
// An interface that keeps its layout two frames running (the same runs,
// each with as many triangles; a label's text, a colour, a fill or a place
// within a run may change) is drawn once more into a picture of its own,
// with its colours premultiplied by coverage, and from then on that picture
// alone is laid over each frame, only over the rows it has anything in
// (ui_layer_bands.h): one draw instead of every panel, label and icon
// blended one over another. A change that keeps the
// layout is drawn into the picture only where the changed runs were and
// are: that part of the picture is cleared and every run drawn again clipped
// to it, so the picture is the one a full redraw would make. A change of
// layout draws the interface directly again.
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
    // A rectangle of the screen in pixels from the bottom-left corner, empty when width or height is 0.
    struct Region {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    void Draw(std::span<const float> vertices, std::span<const std::uint32_t> indices,
              std::span<const UiPassCommand> commands, int width, int height);

private:
    UiPass() = default;
    bool Init();
    enum class Change { None, Within, Layout };
    // How this frame's interface differs from the last one's (for Within,
    // the region that holds every changed run, as it was and as it is),
    // remembering it for the next.
    Change Compare(std::span<const float> vertices, std::span<const std::uint32_t> indices,
                   std::span<const UiPassCommand> commands, int width, int height, Region& changed);
    // The picture the interface is kept in, at the frame's size; false when the GL refuses one.
    bool MakeLayer(int width, int height);
    void ReleaseLayer();
    void Upload(std::span<const float> vertices, std::span<const std::uint32_t> indices);
    // Each run within its clip, and within `only` when that is given.
    void RunCommands(std::span<const UiPassCommand> commands, const Region* only = nullptr);
    // Clears the layer's picture (within `only` when given) and draws the interface into it.
    void DrawIntoLayer(std::span<const UiPassCommand> commands, const Region* only);
    // Where the layer is laid over a frame: the bands the interface now in it covers.
    void CoverBands(std::span<const float> vertices, std::span<const std::uint32_t> indices,
                    std::span<const UiPassCommand> commands, int width, int height);
    void DrawLayer(int width, int height);

    struct CommandKey {
        std::uint64_t texture = 0;  // id, 0 for plain colour
        std::uint64_t version = 0;
        UiPassCommand command;
        friend bool operator==(const CommandKey& a, const CommandKey& b) {
            return a.texture == b.texture && a.version == b.version && a.command.clipX == b.command.clipX &&
                   a.command.clipY == b.command.clipY && a.command.clipWidth == b.command.clipWidth &&
                   a.command.clipHeight == b.command.clipHeight && a.command.firstIndex == b.command.firstIndex &&
                   a.command.indexCount == b.command.indexCount;
        }
    };

    void* context_ = nullptr;
    unsigned program_ = 0;
    int screenUniform_ = -1;
    unsigned vao_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    std::size_t vertexCapacity_ = 0;
    std::size_t indexCapacity_ = 0;
    int frame_ = 0;

    std::vector<float> lastVertices_;
    std::vector<std::uint32_t> lastIndices_;
    std::vector<CommandKey> lastCommands_;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
    unsigned layerFramebuffer_ = 0;
    unsigned layerTexture_ = 0;
    unsigned layerVao_ = 0;
    unsigned layerVertices_ = 0;
    int layerVertexCount_ = 0;
    int layerWidth_ = 0;
    int layerHeight_ = 0;
    bool layerHolds_ = false;  // the layer holds the last interface drawn
    bool layerRefused_ = false;
    GpuTextureCache textures_{GL_CLAMP_TO_EDGE};
};

}  // namespace engine
