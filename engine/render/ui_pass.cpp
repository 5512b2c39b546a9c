/*
 * Draws interface triangles either straight into the frame or through a kept picture laid over it.
 * Draw is the way in: Compare sets the new frame against the remembered one, and its answer picks
 * between laying the picture as it is, redrawing part of it, filling it whole, or drawing
 * directly. Upload has to come before RunCommands, which reads the buffers it fills, and
 * CoverBands has to follow a redraw so that DrawLayer covers the right rows. The helpers rely on
 * the viewport and program that Draw sets.
 */
#include "engine/render/ui_pass.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/gl_functions.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture.h"
#include "engine/render/ui_layer_bands.h"

namespace engine {
namespace {

// Interface textures change often (every new label is one), so unused ones go soon.
constexpr int kForgetAfterFrames = 120;

// Pixels become clip space: on a screen 1920 wide, x = 0 gives -1, 960 gives 0 and 1920 gives 1.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec4 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen.xy * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
    outColor = texture(uTexture, vUv) * vColor;
}
)";

// Not among the renderer's own entry points; only this pass clips and draws into a texture.
using ScissorFn = void(GL_APIENTRY*)(GLint, GLint, GLsizei, GLsizei);
ScissorFn scissor = nullptr;
using FramebufferTextureFn = void(GL_APIENTRY*)(GLenum, GLenum, GLenum, GLuint, GLint);
// May stay null: MakeLayer then returns false and Draw keeps drawing directly.
FramebufferTextureFn framebufferTexture = nullptr;

// The bound vertex array reads records of the pass's vertex layout from the bound buffer.
void PointAttributesAtBoundBuffer() {
    // A record is 32 bytes, with the attributes at bytes 0, 8 and 16. The sizes have to add up to
    // kFloatsPerVertex and follow the shader's locations.
    constexpr GLsizei stride = UiPass::kFloatsPerVertex * sizeof(float);
    const GLint sizes[3] = {2, 2, 4};
    std::size_t offset = 0;
    for (GLuint i = 0; i < 3; ++i) {
        gl::EnableVertexAttribArray(i);
        gl::VertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
        offset += static_cast<std::size_t>(sizes[i]) * sizeof(float);
    }
}

// The lowest and one past the highest vertex a run's triangles use (indices past the vertices skipped).
std::pair<std::size_t, std::size_t> VerticesOf(const UiPassCommand& command, std::span<const std::uint32_t> indices,
                                               std::size_t vertexCount) {
    // Starts inside out, so a run without a usable index ends with first >= last and gives the
    // empty range. Indices 4, 5, 6, 4, 6, 7 give 4 and 8.
    std::size_t first = vertexCount, last = 0;
    const std::size_t end = std::min<std::size_t>(indices.size(), std::size_t{command.firstIndex} + command.indexCount);
    for (std::size_t i = command.firstIndex; i < end; ++i) {
        if (indices[i] >= vertexCount) continue;
        first = std::min<std::size_t>(first, indices[i]);
        last = std::max<std::size_t>(last, std::size_t{indices[i]} + 1);
    }
    return first < last ? std::pair{first, last} : std::pair{std::size_t{0}, std::size_t{0}};
}

// The pixels some runs can reach: a triangle covers only pixels whose centres
// lie inside it, so within its corners' bounds, and a run draws only inside its clip.
struct Extent {
    float x0 = std::numeric_limits<float>::max(), y0 = std::numeric_limits<float>::max();
    float x1 = std::numeric_limits<float>::lowest(), y1 = std::numeric_limits<float>::lowest();

    // Takes the box around the run's whole vertex range, then cuts it to the clip. Vertices in
    // between that the run does not use count too, which can only enlarge the box.
    void Add(const UiPassCommand& command, std::span<const float> vertices, std::span<const std::uint32_t> indices) {
        const auto [first, last] = VerticesOf(command, indices, vertices.size() / UiPass::kFloatsPerVertex);
        float a0 = std::numeric_limits<float>::max(), b0 = a0;
        float a1 = std::numeric_limits<float>::lowest(), b1 = a1;
        for (std::size_t v = first; v < last; ++v) {
            const float x = vertices[v * UiPass::kFloatsPerVertex], y = vertices[v * UiPass::kFloatsPerVertex + 1];
            a0 = std::min(a0, x);
            b0 = std::min(b0, y);
            a1 = std::max(a1, x);
            b1 = std::max(b1, y);
        }
        a0 = std::max(a0, static_cast<float>(command.clipX));
        b0 = std::max(b0, static_cast<float>(command.clipY));
        a1 = std::min(a1, static_cast<float>(command.clipX + command.clipWidth));
        b1 = std::min(b1, static_cast<float>(command.clipY + command.clipHeight));
        // A run wholly outside its clip must not widen the union: vertices at x 150 to 180 under a
        // clip of 0 to 100 give a0 = 150 and a1 = 100.
        if (!(a0 < a1 && b0 < b1)) return;
        x0 = std::min(x0, a0);
        y0 = std::min(y0, b0);
        x1 = std::max(x1, a1);
        y1 = std::max(y1, b1);
    }

    UiPass::Region Pixels(int width, int height) const {
        if (!(x0 < x1 && y0 < y1)) return {};
        // Rounds outwards so that pixels reached in part are kept: 10.4 to 20.2 becomes left 10,
        // right 21, width 11. The clamp keeps the region on the screen.
        const int left = std::clamp(static_cast<int>(std::floor(x0)), 0, width);
        const int bottom = std::clamp(static_cast<int>(std::floor(y0)), 0, height);
        const int right = std::clamp(static_cast<int>(std::ceil(x1)), 0, width);
        const int top = std::clamp(static_cast<int>(std::ceil(y1)), 0, height);
        return {left, bottom, right - left, top - bottom};
    }
};

}  // namespace

std::unique_ptr<UiPass> UiPass::Create() {
    std::unique_ptr<UiPass> pass(new UiPass());
    if (!pass->Init()) return nullptr;
    return pass;
}

bool UiPass::MadeForCurrentContext() const { return context_ && SDL_GL_GetCurrentContext() == context_; }

bool UiPass::Init() {
    // Recorded first: the destructor deletes objects only when this matches the current context,
    // also after an Init that fails further down.
    context_ = SDL_GL_GetCurrentContext();
    scissor = reinterpret_cast<ScissorFn>(SDL_GL_GetProcAddress("glScissor"));
    framebufferTexture = reinterpret_cast<FramebufferTextureFn>(SDL_GL_GetProcAddress("glFramebufferTexture2D"));
    const auto* version = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
    const bool es = version && std::string(version).find("OpenGL ES") != std::string::npos;
    if (!scissor) {
        Log::Error("Interface pass: no glScissor");
        return false;
    }
    program_ = BuildShaderProgram(es, kVertex, kFragment, "Interface pass");
    if (!program_) return false;
    screenUniform_ = gl::GetUniformLocation(program_, "uScreen");

    gl::GenVertexArrays(1, &vao_);
    gl::GenBuffers(1, &vertexBuffer_);
    gl::GenBuffers(1, &indexBuffer_);
    // The index buffer's binding is part of the vertex array's state, so it has to be bound while
    // vao_ is. The vertex buffer is captured by the attribute pointers instead.
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    PointAttributesAtBoundBuffer();
    gl::BindVertexArray(0);

    return true;
}

UiPass::~UiPass() {
    // Objects of a context that is gone went with it.
    if (!MadeForCurrentContext()) return;
    ReleaseLayer();
    textures_.Release();
    if (vertexBuffer_) gl::DeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) gl::DeleteBuffers(1, &indexBuffer_);
    if (vao_) gl::DeleteVertexArrays(1, &vao_);
    if (program_) gl::DeleteProgram(program_);
}

// Starts from Layout and lowers the answer only when the size, the number of runs, the number of
// vertex floats and the indices all match. Then one differing run is enough for Within. The region
// is written only when the answer is not Layout.
UiPass::Change UiPass::Compare(std::span<const float> vertices, std::span<const std::uint32_t> indices,
                               std::span<const UiPassCommand> commands, int width, int height, Region& changed) {
    std::vector<CommandKey> keys;
    keys.reserve(commands.size());
    for (const UiPassCommand& c : commands) {
        // Textures are told apart by id and version, not by address, so the same object with a new
        // version counts as changed.
        keys.push_back({c.texture ? c.texture->id() : 0, c.texture ? c.texture->version() : 0, c});
    }
    Change change = Change::Layout;
    if (width == lastWidth_ && height == lastHeight_ && keys.size() == lastCommands_.size() &&
        vertices.size() == lastVertices_.size() &&
        std::equal(indices.begin(), indices.end(), lastIndices_.begin(), lastIndices_.end())) {
        change = Change::None;
        Extent extent;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const UiPassCommand& now = commands[i];
            const UiPassCommand& before = lastCommands_[i].command;
            const auto [first, last] = VerticesOf(now, indices, vertices.size() / kFloatsPerVertex);
            const bool same = keys[i] == lastCommands_[i] &&
                              std::equal(vertices.begin() + first * kFloatsPerVertex,
                                         vertices.begin() + last * kFloatsPerVertex,
                                         lastVertices_.begin() + first * kFloatsPerVertex);
            if (same) continue;
            change = Change::Within;
            // Both places matter: the old one has to be cleared and the new one drawn. A label
            // shrinking from x 10 to 60 down to 10 to 40 gives 10 to 60.
            extent.Add(now, vertices, indices);
            extent.Add(before, lastVertices_, lastIndices_);
        }
        changed = extent.Pixels(width, height);
    }
    // With no change the remembered copy is already equal. Later calls read clips and index ranges
    // from the stored commands but never follow their texture pointers, so a texture need not live
    // on for this comparison.
    if (change != Change::None) {
        lastVertices_.assign(vertices.begin(), vertices.end());
        lastIndices_.assign(indices.begin(), indices.end());
        lastCommands_ = std::move(keys);
        lastWidth_ = width;
        lastHeight_ = height;
    }
    return change;
}

bool UiPass::MakeLayer(int width, int height) {
    if (layerFramebuffer_ && width == layerWidth_ && height == layerHeight_) return true;
    // A refusal stays for the life of the pass, so the attempt and its warning are not repeated
    // each frame.
    if (layerRefused_ || !framebufferTexture) return false;
    ReleaseLayer();
    gl::GenTextures(1, &layerTexture_);
    gl::BindTexture(GL_TEXTURE_2D, layerTexture_);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Texels and pixels coincide, so nearest copies them exactly. The default minifying filter
    // would need mipmaps, and there are none.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    GLint frame = 0;
    gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &frame);
    gl::GenFramebuffers(1, &layerFramebuffer_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, layerFramebuffer_);
    framebufferTexture(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layerTexture_, 0);
    const bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl::BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(frame));
    if (!complete) {
        Log::Warning("Interface pass: no picture to keep the interface in; it is drawn anew every frame");
        ReleaseLayer();
        layerRefused_ = true;
        return false;
    }
    gl::GenVertexArrays(1, &layerVao_);
    gl::GenBuffers(1, &layerVertices_);
    gl::BindVertexArray(layerVao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, layerVertices_);
    PointAttributesAtBoundBuffer();
    gl::BindVertexArray(0);
    layerWidth_ = width;
    layerHeight_ = height;
    return true;
}

// Sets the names back to 0, so calling it again, or without a layer, does nothing. layerRefused_
// is left as it is.
void UiPass::ReleaseLayer() {
    if (layerFramebuffer_) gl::DeleteFramebuffers(1, &layerFramebuffer_);
    if (layerTexture_) gl::DeleteTextures(1, &layerTexture_);
    if (layerVertices_) gl::DeleteBuffers(1, &layerVertices_);
    if (layerVao_) gl::DeleteVertexArrays(1, &layerVao_);
    layerFramebuffer_ = layerTexture_ = layerVertices_ = layerVao_ = 0;
    layerWidth_ = layerHeight_ = layerVertexCount_ = 0;
    layerHolds_ = false;
}

void UiPass::Upload(std::span<const float> vertices, std::span<const std::uint32_t> indices) {
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const std::size_t vertexBytes = vertices.size_bytes();
    // Grows to the need or to double, whichever is more: from 1000 bytes, a need of 1200 gives
    // 2000 and a need of 5000 gives 5000. Smaller frames reuse the storage.
    if (vertexBytes > vertexCapacity_) {
        vertexCapacity_ = std::max(vertexBytes, vertexCapacity_ * 2);
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), nullptr, GL_STREAM_DRAW);
    }
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), vertices.data());
    const std::size_t indexBytes = indices.size_bytes();
    if (indexBytes > indexCapacity_) {
        indexCapacity_ = std::max(indexBytes, indexCapacity_ * 2);
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity_), nullptr, GL_STREAM_DRAW);
    }
    gl::BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), indices.data());
}

// Keeps the order given, since a later run blends over an earlier one. Blending and the target
// framebuffer are the caller's, so the same loop fills the frame or the layer.
void UiPass::RunCommands(std::span<const UiPassCommand> commands, const Region* only) {
    gl::Enable(GL_SCISSOR_TEST);
    gl::BindVertexArray(vao_);
    for (const UiPassCommand& command : commands) {
        int x0 = command.clipX, y0 = command.clipY;
        int x1 = command.clipX + command.clipWidth, y1 = command.clipY + command.clipHeight;
        if (only) {
            x0 = std::max(x0, only->x);
            y0 = std::max(y0, only->y);
            x1 = std::min(x1, only->x + only->width);
            y1 = std::min(y1, only->y + only->height);
        }
        // An empty overlap is skipped before the scissor call, as GL refuses a negative width or
        // height.
        if (command.indexCount == 0 || x1 <= x0 || y1 <= y0) continue;
        scissor(x0, y0, x1 - x0, y1 - y0);
        gl::BindTexture(GL_TEXTURE_2D, command.texture ? textures_.Get(*command.texture, frame_) : textures_.White(frame_));
        gl::DrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                                  reinterpret_cast<const void*>(command.firstIndex * sizeof(std::uint32_t)), 1);
    }
    gl::Disable(GL_SCISSOR_TEST);
}

// Needs Upload to have run and the viewport to match the layer; the framebuffer bound before is
// put back. Half-transparent red over the cleared picture stores red 0.5 and alpha 0.5, and a
// second one on top makes both 0.75.
void UiPass::DrawIntoLayer(std::span<const UiPassCommand> commands, const Region* only) {
    GLint frame = 0;
    gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &frame);
    gl::BindFramebuffer(GL_FRAMEBUFFER, layerFramebuffer_);
    gl::ClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    if (only) {
        // Clears obey the scissor test, so the picture outside the region survives. Inside it the
        // old pixels have to go, or the runs would blend over themselves.
        gl::Enable(GL_SCISSOR_TEST);
        scissor(only->x, only->y, only->width, only->height);
    }
    gl::Clear(GL_COLOR_BUFFER_BIT);
    gl::Disable(GL_SCISSOR_TEST);
    // Drawn over transparent black, straight colours blend into premultiplied ones.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    RunCommands(commands, only);
    gl::BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(frame));
}

void UiPass::CoverBands(std::span<const float> vertices, std::span<const std::uint32_t> indices,
                        std::span<const UiPassCommand> commands, int width, int height) {
    // Two triangles a band, the picture's texels at the same pixels (v = 0
    // at the bottom here, as GL keeps the picture).
    std::vector<float> quads;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    for (const UiBand& band : CoveredBands(vertices, indices, commands, width, height)) {
        const float x0 = static_cast<float>(band.x), x1 = static_cast<float>(band.x + band.width);
        const float y0 = static_cast<float>(band.y), y1 = static_cast<float>(band.y + band.height);
        // In a 640 by 320 frame, a band at 64, 32 of 128 by 32 pixels takes u from 0.1 to 0.3 and
        // v from 0.1 to 0.2.
        for (const auto& [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}}) {
            quads.insert(quads.end(), {x, y, x / w, y / h, 1, 1, 1, 1});
        }
    }
    gl::BindBuffer(GL_ARRAY_BUFFER, layerVertices_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(float)), quads.data(),
                   GL_STATIC_DRAW);
    layerVertexCount_ = static_cast<int>(quads.size() / kFloatsPerVertex);
}

// A kept colour of 0.5 at alpha 0.5 over a frame value of 0.2 gives 0.5 + 0.2 * 0.5 = 0.6, just as
// a run of colour 1 at alpha 0.5 would directly.
void UiPass::DrawLayer(int width, int height) {
    // The layer's colours are already weighted by their coverage.
    gl::BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::Viewport(0, 0, width, height);
    gl::BindTexture(GL_TEXTURE_2D, layerTexture_);
    gl::BindVertexArray(layerVao_);
    if (layerVertexCount_ > 0) gl::DrawArrays(GL_TRIANGLES, 0, layerVertexCount_);
}

void UiPass::Draw(std::span<const float> vertices, std::span<const std::uint32_t> indices,
                  std::span<const UiPassCommand> commands, int width, int height) {
    ++frame_;
    // A frame served from the layer asks the cache for no run's texture, so one may be forgotten
    // while it still shows; the picture does not need it, and a redraw asks again.
    if (frame_ % kForgetAfterFrames == 0) textures_.ForgetUnused(frame_, kForgetAfterFrames);
    if (commands.empty() || indices.empty() || width <= 0 || height <= 0) {
        // Compare is not run, so the remembered frame stays. If the same interface returns it
        // reports None, and the lowered flag sends it through a full redraw of the layer.
        layerHolds_ = false;
        return;
    }
    Region changed;
    const Change change = Compare(vertices, indices, commands, width, height, changed);
    gl::Viewport(0, 0, width, height);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    gl::UseProgram(program_);
    const float screen[4] = {static_cast<float>(width), static_cast<float>(height), 0.0f, 0.0f};
    gl::Uniform4fv(screenUniform_, 1, screen);
    gl::ActiveTexture(GL_TEXTURE0);
    if (layerHolds_ && change == Change::None) {
        DrawLayer(width, height);
    } else if (layerHolds_ && change == Change::Within) {
        // An empty region means the changed runs show nothing on the screen, before or after, so
        // the picture is still right.
        if (changed.width > 0 && changed.height > 0) {
            Upload(vertices, indices);
            DrawIntoLayer(commands, &changed);
            CoverBands(vertices, indices, commands, width, height);
        }
        DrawLayer(width, height);
    } else if (change != Change::Layout && MakeLayer(width, height)) {
        // Kept from now on: the same layout again (a running timer changes only its text) is drawn in part.
        Upload(vertices, indices);
        DrawIntoLayer(commands, nullptr);
        CoverBands(vertices, indices, commands, width, height);
        layerHolds_ = true;
        DrawLayer(width, height);
    } else {
        // Compare has already remembered this frame, which the picture does not show. Were the
        // flag left up, an unchanged next frame would lay the old picture.
        layerHolds_ = false;
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        Upload(vertices, indices);
        RunCommands(commands);
    }
    // Unbound so that an index buffer bound later elsewhere does not end up in this pass's vertex
    // array.
    gl::BindVertexArray(0);
    gl::Disable(GL_BLEND);
}

}  // namespace engine
