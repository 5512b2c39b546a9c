#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

// Screen pixels from the bottom-left corner; texture coordinates with v = 0
// at the image's top row; colour straight (not premultiplied) RGBA.
struct UiVertex {
    Vector2 position{0.0f};
    Vector2 uv{0.0f};
    glm::vec4 color{1.0f};
};

// A run of triangles sharing a texture (null: plain colour) and a clip
// rectangle in screen pixels.
struct UiDrawCommand {
    std::shared_ptr<const Texture> texture;
    UiRect clip;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// Everything the interface draws in one frame, in drawing order, with no
// GL in it: the renderer uploads the vertices and runs the commands.
class UiDrawList {
public:
    void Clear();
    // Later triangles use this texture (null: plain colour) and clip; a
    // change starts a new command.
    void SetTexture(const std::shared_ptr<const Texture>& texture) { texture_ = texture; }
    void SetClip(const UiRect& clip) { clip_ = clip; }
    // Four corners in order around the quad.
    void AddQuad(const UiVertex (&corners)[4]);
    // A convex polygon, fanned from its first vertex.
    void AddFan(std::span<const UiVertex> vertices);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<UiDrawCommand>& commands() const { return commands_; }

private:
    UiDrawCommand& Current();

    std::vector<UiVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<UiDrawCommand> commands_;
    std::shared_ptr<const Texture> texture_;
    UiRect clip_;
};

}  // namespace engine
