/*
 * Draws batches of clipped, textured triangles and keeps a finished copy of them while nothing
 * changes. Draw compares each frame's input with the last one's: new input is uploaded and drawn
 * straight to the frame, the first repeat is drawn into the layer texture, and later repeats only
 * lay that texture over the frame. Both routes use one shader program and one vertex layout, so
 * the layer is just a textured quad in the same format. Init must succeed before any drawing, and
 * the context it records decides whether the destructor may delete GL objects.
 */
#include "engine/render/ui_pass.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/render/gl_functions.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// Interface textures change often (every new label is one), so unused ones go soon.
constexpr int kForgetAfterFrames = 120;

// Maps pixels to clip space with the origin at the bottom left: on a screen 800 wide, x = 200
// gives 200 / 800 * 2 - 1 = -0.5.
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
// Shared by every pass and looked up again in each Init, since an entry point may differ from one
// context to another.
ScissorFn scissor = nullptr;
using FramebufferTextureFn = void(GL_APIENTRY*)(GLenum, GLenum, GLenum, GLuint, GLint);
FramebufferTextureFn framebufferTexture = nullptr;

// The bound vertex array reads records of the pass's vertex layout from the bound buffer.
void PointAttributesAtBoundBuffer() {
    // A record is 32 bytes, with position at byte 0, texture coordinates at 8 and colour at 16.
    // The order and sizes must match the attribute locations in kVertex.
    constexpr GLsizei stride = UiPass::kFloatsPerVertex * sizeof(float);
    const GLint sizes[3] = {2, 2, 4};
    std::size_t offset = 0;
    for (GLuint i = 0; i < 3; ++i) {
        gl::EnableVertexAttribArray(i);
        gl::VertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
        offset += static_cast<std::size_t>(sizes[i]) * sizeof(float);
    }
}

}  // namespace

std::unique_ptr<UiPass> UiPass::Create() {
    std::unique_ptr<UiPass> pass(new UiPass());
    // A pass that fails halfway is destroyed here; names still 0 are skipped by the destructor.
    if (!pass->Init()) return nullptr;
    return pass;
}

// A pass with no recorded context never matches, even when no context is current.
bool UiPass::MadeForCurrentContext() const { return context_ && SDL_GL_GetCurrentContext() == context_; }

bool UiPass::Init() {
    // Recorded before anything is created, so that the destructor can recognise the context and
    // delete what a failed Init had already made.
    context_ = SDL_GL_GetCurrentContext();
    scissor = reinterpret_cast<ScissorFn>(SDL_GL_GetProcAddress("glScissor"));
    framebufferTexture = reinterpret_cast<FramebufferTextureFn>(SDL_GL_GetProcAddress("glFramebufferTexture2D"));
    const auto* version = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
    const bool es = version && std::string(version).find("OpenGL ES") != std::string::npos;
    // Clipping is essential, so its absence fails the pass. A missing glFramebufferTexture2D only
    // makes MakeLayer return false, and drawing goes on without the layer.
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
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The index buffer binding is stored in the vertex array, so it must be made while vao_ is
    // bound. The array buffer binding is not, which is why Upload binds that one again.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    PointAttributesAtBoundBuffer();
    gl::BindVertexArray(0);

    // Plain colour commands sample this single white pixel, which leaves the vertex colour
    // unchanged and spares a second shader.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    gl::GenTextures(1, &white_);
    gl::BindTexture(GL_TEXTURE_2D, white_);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

UiPass::~UiPass() {
    // Objects of a context that is gone went with it.
    if (!MadeForCurrentContext()) return;
    ReleaseLayer();
    textures_.Release();
    if (white_) gl::DeleteTextures(1, &white_);
    if (vertexBuffer_) gl::DeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) gl::DeleteBuffers(1, &indexBuffer_);
    if (vao_) gl::DeleteVertexArrays(1, &vao_);
    if (program_) gl::DeleteProgram(program_);
}

bool UiPass::SameAsLast(std::span<const float> vertices, std::span<const std::uint32_t> indices,
                        std::span<const UiPassCommand> commands, int width, int height) {
    std::vector<CommandKey> keys;
    keys.reserve(commands.size());
    for (const UiPassCommand& c : commands) {
        // Textures are compared by id and version rather than by address: a new texture may land
        // where a freed one was, and changed pixels can keep the same object. CommandKey's
        // comparison leaves the pointer out.
        keys.push_back({c.texture ? c.texture->id() : 0, c.texture ? c.texture->version() : 0, c});
    }
    const bool same = width == lastWidth_ && height == lastHeight_ && keys == lastCommands_ &&
                      std::equal(vertices.begin(), vertices.end(), lastVertices_.begin(), lastVertices_.end()) &&
                      std::equal(indices.begin(), indices.end(), lastIndices_.begin(), lastIndices_.end());
    if (!same) {
        lastVertices_.assign(vertices.begin(), vertices.end());
        lastIndices_.assign(indices.begin(), indices.end());
        lastCommands_ = std::move(keys);
        lastWidth_ = width;
        lastHeight_ = height;
    }
    return same;
}

bool UiPass::MakeLayer(int width, int height) {
    if (layerFramebuffer_ && width == layerWidth_ && height == layerHeight_) return true;
    // One refusal lasts for the life of the pass, so a failing setup is neither retried nor logged
    // every frame.
    if (layerRefused_ || !framebufferTexture) return false;
    ReleaseLayer();
    gl::GenTextures(1, &layerTexture_);
    gl::BindTexture(GL_TEXTURE_2D, layerTexture_);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    GLint frame = 0;
    // The frame's target need not be framebuffer 0, so the current binding is read and put back.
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
    // The whole picture, bottom row first as GL keeps it (v = 0 at the bottom here).
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float quad[4][kFloatsPerVertex] = {
        {0, 0, 0, 0, 1, 1, 1, 1}, {w, 0, 1, 0, 1, 1, 1, 1}, {w, h, 1, 1, 1, 1, 1, 1}, {0, h, 0, 1, 1, 1, 1, 1}};
    gl::GenVertexArrays(1, &layerVao_);
    gl::GenBuffers(1, &layerVertices_);
    gl::BindVertexArray(layerVao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, layerVertices_);
    gl::BufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    PointAttributesAtBoundBuffer();
    gl::BindVertexArray(0);
    layerWidth_ = width;
    layerHeight_ = height;
    return true;
}

void UiPass::ReleaseLayer() {
    if (layerFramebuffer_) gl::DeleteFramebuffers(1, &layerFramebuffer_);
    if (layerTexture_) gl::DeleteTextures(1, &layerTexture_);
    if (layerVertices_) gl::DeleteBuffers(1, &layerVertices_);
    if (layerVao_) gl::DeleteVertexArrays(1, &layerVao_);
    // Zeroed names make a second call harmless and force MakeLayer to build afresh; clearing
    // layerHolds_ keeps Draw from showing a deleted texture.
    layerFramebuffer_ = layerTexture_ = layerVertices_ = layerVao_ = 0;
    layerWidth_ = layerHeight_ = 0;
    layerHolds_ = false;
}

void UiPass::Upload(std::span<const float> vertices, std::span<const std::uint32_t> indices) {
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const std::size_t vertexBytes = vertices.size_bytes();
    if (vertexBytes > vertexCapacity_) {
        // At least doubles, so steady growth seldom reallocates: with 1000 bytes held, a need of
        // 1200 gives 2000 and a need of 3000 gives 3000. The buffer never shrinks.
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

void UiPass::RunCommands(std::span<const UiPassCommand> commands) {
    gl::Enable(GL_SCISSOR_TEST);
    gl::BindVertexArray(vao_);
    for (const UiPassCommand& command : commands) {
        // A negative clip size is a GL error that would leave the previous command's rectangle in
        // force, so empty and inverted clips are dropped first.
        if (command.indexCount == 0 || command.clipWidth <= 0 || command.clipHeight <= 0) continue;
        scissor(command.clipX, command.clipY, command.clipWidth, command.clipHeight);
        gl::BindTexture(GL_TEXTURE_2D, command.texture ? textures_.Get(*command.texture, frame_) : white_);
        // The offset is in bytes: firstIndex 6 starts at byte 24. One instance makes this an
        // ordinary indexed draw.
        gl::DrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                                  reinterpret_cast<const void*>(command.firstIndex * sizeof(std::uint32_t)), 1);
    }
    // Left on, the last command's rectangle would also cut the layer's quad and the next clear.
    gl::Disable(GL_SCISSOR_TEST);
}

void UiPass::DrawLayer(int width, int height) {
    // The layer's colours are already weighted by their coverage.
    gl::BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::Viewport(0, 0, width, height);
    gl::BindTexture(GL_TEXTURE_2D, layerTexture_);
    gl::BindVertexArray(layerVao_);
    gl::DrawArrays(GL_TRIANGLE_FAN, 0, 4);
}

void UiPass::Draw(std::span<const float> vertices, std::span<const std::uint32_t> indices,
                  std::span<const UiPassCommand> commands, int width, int height) {
    ++frame_;
    if (frame_ % kForgetAfterFrames == 0) textures_.ForgetUnused(frame_, kForgetAfterFrames);
    // The remembered input is kept here, so an interface that returns unchanged after an empty
    // frame counts as a repeat and is drawn into the layer again.
    if (commands.empty() || indices.empty() || width <= 0 || height <= 0) {
        layerHolds_ = false;
        return;
    }
    // Must run once for each drawn frame, because it also stores the input for the next
    // comparison. An unchanged interface is drawn directly on frame 1, into the layer on frame 2,
    // and from the layer alone on frame 3.
    const bool same = SameAsLast(vertices, indices, commands, width, height);
    gl::Viewport(0, 0, width, height);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    gl::UseProgram(program_);
    const float screen[4] = {static_cast<float>(width), static_cast<float>(height), 0.0f, 0.0f};
    gl::Uniform4fv(screenUniform_, 1, screen);
    gl::ActiveTexture(GL_TEXTURE0);
    if (same && layerHolds_) {
        DrawLayer(width, height);
    } else if (same && MakeLayer(width, height)) {
        // Drawn over transparent black, straight colours blend into premultiplied ones.
        GLint frame = 0;
        gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &frame);
        gl::BindFramebuffer(GL_FRAMEBUFFER, layerFramebuffer_);
        gl::ClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        gl::Clear(GL_COLOR_BUFFER_BIT);
        // Alpha uses GL_ONE so that coverage is not multiplied by itself. Colour 0.8 at alpha 0.5
        // is stored as 0.4 with alpha 0.5, and DrawLayer then gives 0.4 + 0.5 * frame, the same as
        // direct blending; GL_SRC_ALPHA would store alpha 0.25 and let too much of the frame
        // through.
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        Upload(vertices, indices);
        RunCommands(commands);
        gl::BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(frame));
        layerHolds_ = true;
        DrawLayer(width, height);
    } else {
        layerHolds_ = false;
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        Upload(vertices, indices);
        RunCommands(commands);
    }
    // Unbinding keeps later index buffer bindings from altering this pass's vertex array. Depth
    // testing and culling stay off and the program stays in use, so whatever draws next must set
    // its own.
    gl::BindVertexArray(0);
    gl::Disable(GL_BLEND);
}

}  // namespace engine
