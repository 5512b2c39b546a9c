#include "engine/render/ui_pass.h"

#include <SDL.h>

#include <string>

#include "engine/core/log.h"
#include "engine/render/gl_functions.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// Interface textures change often (every new label is one), so unused ones go soon.
constexpr int kForgetAfterFrames = 120;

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

// Not among the renderer's own entry points; only this pass clips.
using ScissorFn = void(GL_APIENTRY*)(GLint, GLint, GLsizei, GLsizei);
ScissorFn scissor = nullptr;

}  // namespace

std::unique_ptr<UiPass> UiPass::Create() {
    std::unique_ptr<UiPass> pass(new UiPass());
    if (!pass->Init()) return nullptr;
    return pass;
}

bool UiPass::MadeForCurrentContext() const { return context_ && SDL_GL_GetCurrentContext() == context_; }

bool UiPass::Init() {
    context_ = SDL_GL_GetCurrentContext();
    scissor = reinterpret_cast<ScissorFn>(SDL_GL_GetProcAddress("glScissor"));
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
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    constexpr GLsizei stride = kFloatsPerVertex * sizeof(float);
    const GLint sizes[3] = {2, 2, 4};
    std::size_t offset = 0;
    for (GLuint i = 0; i < 3; ++i) {
        gl::EnableVertexAttribArray(i);
        gl::VertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
        offset += static_cast<std::size_t>(sizes[i]) * sizeof(float);
    }
    gl::BindVertexArray(0);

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
    textures_.Release();
    if (white_) gl::DeleteTextures(1, &white_);
    if (vertexBuffer_) gl::DeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) gl::DeleteBuffers(1, &indexBuffer_);
    if (vao_) gl::DeleteVertexArrays(1, &vao_);
    if (program_) gl::DeleteProgram(program_);
}

void UiPass::Draw(std::span<const float> vertices, std::span<const std::uint32_t> indices,
                  std::span<const UiPassCommand> commands, int width, int height) {
    ++frame_;
    if (frame_ % kForgetAfterFrames == 0) textures_.ForgetUnused(frame_, kForgetAfterFrames);
    if (commands.empty() || indices.empty() || width <= 0 || height <= 0) return;
    gl::Viewport(0, 0, width, height);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::Enable(GL_SCISSOR_TEST);
    gl::UseProgram(program_);
    const float screen[4] = {static_cast<float>(width), static_cast<float>(height), 0.0f, 0.0f};
    gl::Uniform4fv(screenUniform_, 1, screen);
    gl::ActiveTexture(GL_TEXTURE0);

    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const std::size_t vertexBytes = vertices.size_bytes();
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

    for (const UiPassCommand& command : commands) {
        if (command.indexCount == 0 || command.clipWidth <= 0 || command.clipHeight <= 0) continue;
        scissor(command.clipX, command.clipY, command.clipWidth, command.clipHeight);
        gl::BindTexture(GL_TEXTURE_2D, command.texture ? textures_.Get(*command.texture, frame_) : white_);
        gl::DrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                                  reinterpret_cast<const void*>(command.firstIndex * sizeof(std::uint32_t)), 1);
    }
    gl::BindVertexArray(0);
    gl::Disable(GL_SCISSOR_TEST);
    gl::Disable(GL_BLEND);
}

}  // namespace engine
