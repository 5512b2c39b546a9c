/*
 * Draws many copies of one cube and then a sky through GL functions looked up at run time, into an
 * offscreen framebuffer whose pixels can be read back. Init must succeed before anything else is
 * called: it loads the function table, builds both programs and records the vertex layout in a
 * vertex array. Draw then culls the given instances into drawn_, uploads the survivors and issues
 * one instanced call, so instances() reports the count of the latest Draw. Finish and ReadPixels
 * work on what Draw left behind. Every call needs the GL context that was current during Init.
 */
#include "bench/render/raw_instanced_draw.h"

// Has to come before the GL header: with it the header gives types, constants and function pointer
// types but declares no functions, so nothing here links against a GL library.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/render/primitive_meshes.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader_sources.h"
#include "engine/render/shared_corner_mesh.h"
#include "engine/render/view_frustum.h"

namespace render_bench {

// The one list of GL functions used here, each as its pointer type and its name without the gl
// prefix. Functions expands it twice, to declare the members and to load them, so a new GL call
// needs just a new entry.
#define RAW_GL_FUNCTIONS(X)                                                                             \
    X(PFNGLATTACHSHADERPROC, AttachShader) X(PFNGLBINDBUFFERPROC, BindBuffer)                            \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer) X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)          \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray) X(PFNGLBUFFERDATAPROC, BufferData)                      \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData) X(PFNGLCLEARPROC, Clear) X(PFNGLCLEARCOLORPROC, ClearColor) \
    X(PFNGLCOMPILESHADERPROC, CompileShader) X(PFNGLCREATEPROGRAMPROC, CreateProgram)                    \
    X(PFNGLCREATESHADERPROC, CreateShader) X(PFNGLCULLFACEPROC, CullFace)                                \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers) X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)          \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram) X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)        \
    X(PFNGLDELETESHADERPROC, DeleteShader) X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)            \
    X(PFNGLDEPTHFUNCPROC, DepthFunc) X(PFNGLDEPTHMASKPROC, DepthMask) X(PFNGLDISABLEPROC, Disable)       \
    X(PFNGLDRAWARRAYSPROC, DrawArrays) X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)          \
    X(PFNGLENABLEPROC, Enable) X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)              \
    X(PFNGLFINISHPROC, Finish) X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)              \
    X(PFNGLFRONTFACEPROC, FrontFace) X(PFNGLGENBUFFERSPROC, GenBuffers)                                  \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers) X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)          \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays) X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                  \
    X(PFNGLGETSHADERIVPROC, GetShaderiv) X(PFNGLGETSTRINGPROC, GetString)                                \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation) X(PFNGLLINKPROGRAMPROC, LinkProgram)              \
    X(PFNGLPIXELSTOREIPROC, PixelStorei) X(PFNGLREADPIXELSPROC, ReadPixels)                             \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage) X(PFNGLSHADERSOURCEPROC, ShaderSource)          \
    X(PFNGLUNIFORM1IPROC, Uniform1i) X(PFNGLUNIFORM3FVPROC, Uniform3fv) X(PFNGLUNIFORM4FVPROC, Uniform4fv) \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv) X(PFNGLUSEPROGRAMPROC, UseProgram)                    \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor) X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer) \
    X(PFNGLVIEWPORTPROC, Viewport)

// Defined here and merely declared in the header, which keeps GL types away from code that
// includes it. For the entry Clear the macros make a member called Clear and load it by the name
// "glClear".
struct RawInstancedDraw::Functions {
#define RAW_GL_DECLARE(type, name) type name = nullptr;
    RAW_GL_FUNCTIONS(RAW_GL_DECLARE)
#undef RAW_GL_DECLARE
    bool Load() {
        // Becomes false once one lookup returns null; the remaining names are still looked up,
        // since the assignment comes before the test.
        bool all = true;
#define RAW_GL_LOAD(type, name)                                                         \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));                   \
    all = all && name != nullptr;
        RAW_GL_FUNCTIONS(RAW_GL_LOAD)
#undef RAW_GL_LOAD
        return all;
    }
};

// Compiles both stages, links them and returns the program, or 0 when a stage doesn't compile or
// the link fails. The header text depends on es_, so Init has to set that first.
unsigned RawInstancedDraw::BuildProgram(const char* vertex, const char* fragment) {
    const std::string header = engine::ShaderSources::Header(es_);
    const unsigned program = gl_->CreateProgram();
    for (auto [kind, body] : {std::pair<GLenum, const char*>{GL_VERTEX_SHADER, vertex}, {GL_FRAGMENT_SHADER, fragment}}) {
        const std::string text = header + body;
        // The pointer stays valid only as long as text does, which is enough because
        // glShaderSource copies the string.
        const char* source = text.c_str();
        const unsigned shader = gl_->CreateShader(kind);
        gl_->ShaderSource(shader, 1, &source, nullptr);
        gl_->CompileShader(shader);
        GLint ok = 0;
        gl_->GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (!ok) return 0;
        gl_->AttachShader(program, shader);
        // An attached shader is only marked for deletion here; GL frees it when the program goes.
        gl_->DeleteShader(shader);
    }
    gl_->LinkProgram(program);
    GLint linked = 0;
    gl_->GetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked ? program : 0;
}

// The order matters: functions before any GL call, es_ before the programs, and the programs
// before the buffers. A false return leaves the later names at 0.
bool RawInstancedDraw::Init(int width, int height) {
    gl_ = std::make_unique<Functions>();
    if (!gl_->Load()) return false;
    width_ = width;
    height_ = height;
    const char* version = reinterpret_cast<const char*>(gl_->GetString(GL_VERSION));
    // An ES context's version string starts with these nine characters, as in "OpenGL ES 3.2",
    // while a desktop one starts with the number.
    es_ = version && std::strncmp(version, "OpenGL ES", 9) == 0;
    surface_ = BuildProgram(engine::ShaderSources::kSurfaceVertex, engine::ShaderSources::kSurfaceFragment);
    sky_ = BuildProgram(engine::ShaderSources::kSkyVertex, engine::ShaderSources::kSkyFragment);
    if (!surface_ || !sky_) return false;

    gl_->GenFramebuffers(1, &framebuffer_);
    gl_->BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl_->GenRenderbuffers(1, &color_);
    gl_->BindRenderbuffer(GL_RENDERBUFFER, color_);
    gl_->RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl_->FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    gl_->GenRenderbuffers(1, &depth_);
    gl_->BindRenderbuffer(GL_RENDERBUFFER, depth_);
    gl_->RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    gl_->FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    gl_->BindFramebuffer(GL_FRAMEBUFFER, 0);

    const auto cubeMesh = engine::PrimitiveMeshes::Cube();
    cubeCenter_ = cubeMesh->bounds().center();
    // Half the box's diagonal, the radius of the sphere through its corners: a box of size 1 x 1 x
    // 1 gives 1.732 * 0.5 = 0.866.
    cubeRadius_ = glm::length(cubeMesh->bounds().size()) * 0.5f;
    const engine::SharedCornerMesh cube = engine::SharedCornerMesh::From(*cubeMesh, false);
    indexCount_ = static_cast<int>(cube.indices.size());
    vertexCount_ = static_cast<int>(cube.vertices.size());
    gl_->GenVertexArrays(1, &vao_);
    gl_->GenVertexArrays(1, &emptyVao_);
    gl_->BindVertexArray(vao_);
    gl_->GenBuffers(1, &vertices_);
    gl_->BindBuffer(GL_ARRAY_BUFFER, vertices_);
    gl_->BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cube.vertices.size() * sizeof(engine::MeshVertex)),
                    cube.vertices.data(), GL_STATIC_DRAW);
    gl_->GenBuffers(1, &indices_);
    // The vertex array records this binding, so vao_ has to be bound already and the index buffer
    // must not be unbound before it is.
    gl_->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    gl_->BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(cube.indices.size() * sizeof(std::uint32_t)),
                    cube.indices.data(), GL_STATIC_DRAW);
    const auto vertexStride = static_cast<GLsizei>(sizeof(engine::MeshVertex));
    const std::size_t offsets[] = {offsetof(engine::MeshVertex, position), offsetof(engine::MeshVertex, normal),
                                   offsetof(engine::MeshVertex, uv)};
    const int sizes[] = {3, 3, 2};
    // Attributes 0 to 2 are position, normal and uv. Each pointer call captures the buffer bound
    // to GL_ARRAY_BUFFER at that moment, so this loop must run before instances_ is bound there.
    for (GLuint i = 0; i < 3; ++i) {
        gl_->EnableVertexAttribArray(i);
        gl_->VertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, vertexStride, reinterpret_cast<const void*>(offsets[i]));
    }
    gl_->GenBuffers(1, &instances_);
    gl_->BindBuffer(GL_ARRAY_BUFFER, instances_);
    // An Instance is five vec4s, 80 bytes: the matrix's columns go to attributes 3 to 6 (offsets
    // 0, 16, 32, 48) and the colour to 7 (offset 64). A change to Instance's layout must be
    // matched here.
    for (GLuint i = 0; i < 5; ++i) {
        gl_->EnableVertexAttribArray(3 + i);
        gl_->VertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                 reinterpret_cast<const void*>(i * sizeof(glm::vec4)));
        // Divisor 1 moves the attribute on once per cube instead of once per vertex.
        gl_->VertexAttribDivisor(3 + i, 1);
    }
    gl_->BindVertexArray(0);
    return true;
}

RawInstancedDraw::RawInstancedDraw() = default;

RawInstancedDraw::~RawInstancedDraw() {
    // gl_ is null if Init was never called. Names still at 0 are ignored by the GL delete
    // functions.
    if (gl_ && gl_->DeleteProgram) {
        gl_->DeleteProgram(surface_);
        gl_->DeleteProgram(sky_);
        gl_->DeleteFramebuffers(1, &framebuffer_);
        gl_->DeleteRenderbuffers(1, &color_);
        gl_->DeleteRenderbuffers(1, &depth_);
        gl_->DeleteVertexArrays(1, &vao_);
        gl_->DeleteVertexArrays(1, &emptyVao_);
        gl_->DeleteBuffers(1, &vertices_);
        gl_->DeleteBuffers(1, &indices_);
        gl_->DeleteBuffers(1, &instances_);
    }
}

// Sets the state it relies on afresh each frame, because the context is shared with the engine's
// renderer, which may have changed it since.
void RawInstancedDraw::Draw(const std::vector<Instance>& instances, const RawFrame& frame) {
    const engine::RenderSettings& settings = engine::RenderSettings::Current();
    gl_->BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl_->Viewport(0, 0, width_, height_);
    // glClear leaves depth untouched while depth writes are off, so they are turned on first.
    gl_->DepthMask(GL_TRUE);
    gl_->ClearColor(0, 0, 0, 1);
    gl_->Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl_->Enable(GL_DEPTH_TEST);
    gl_->DepthFunc(GL_LEQUAL);
    gl_->Enable(GL_CULL_FACE);
    gl_->FrontFace(GL_CW);
    gl_->CullFace(GL_BACK);
    gl_->Disable(GL_BLEND);

    gl_->UseProgram(surface_);
    const auto at = [&](const char* name) { return gl_->GetUniformLocation(surface_, name); };
    gl_->UniformMatrix4fv(at("uViewProjection"), 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
    // The setting points the way the light travels, and the shader is given the opposite. The
    // direction must not be zero, as it can't be normalized.
    const glm::vec3 toSun = -glm::normalize(settings.sunDirection);
    const glm::vec3 sun(settings.sunColor.r, settings.sunColor.g, settings.sunColor.b);
    const glm::vec3 sky(settings.ambientSkyColor.r, settings.ambientSkyColor.g, settings.ambientSkyColor.b);
    const glm::vec3 ground(settings.ambientGroundColor.r, settings.ambientGroundColor.g, settings.ambientGroundColor.b);
    gl_->Uniform3fv(at("uToSun"), 1, glm::value_ptr(toSun));
    gl_->Uniform3fv(at("uSunColor"), 1, glm::value_ptr(sun));
    gl_->Uniform3fv(at("uAmbientSky"), 1, glm::value_ptr(sky));
    gl_->Uniform3fv(at("uAmbientGround"), 1, glm::value_ptr(ground));
    gl_->Uniform3fv(at("uCameraPosition"), 1, glm::value_ptr(frame.cameraPosition));
    gl_->Uniform3fv(at("uCameraForward"), 1, glm::value_ptr(frame.cameraForward));
    // 0 means no fog, so the modes are shifted up by one: the mode with value 0 is sent as 1.
    gl_->Uniform1i(at("uFogMode"), settings.fog ? static_cast<int>(settings.fogMode) + 1 : 0);
    // Passes four floats starting at r, so it relies on the colour's channels lying one after
    // another in memory.
    gl_->Uniform4fv(at("uFogColor"), 1, &settings.fogColor.r);
    const glm::vec3 fog(settings.fogDensity, settings.fogStartDistance, settings.fogEndDistance);
    gl_->Uniform3fv(at("uFogParams"), 1, glm::value_ptr(fog));
    const glm::vec4 white(1.0f);
    gl_->Uniform4fv(at("uColor"), 1, glm::value_ptr(white));
    gl_->Uniform1i(at("uLit"), 1);
    gl_->Uniform1i(at("uTextured"), 0);

    const engine::ViewFrustum view(frame.viewProjection);
    drawn_.clear();
    for (const Instance& cube : instances) {
        // The matrix's first three columns are the scaled axes, so their lengths are the scales.
        // The largest keeps the sphere around an unevenly scaled box: scales 1.4, 1.6 and 0.6 give
        // 1.6.
        const float scale = std::max({glm::length(glm::vec3(cube.model[0])), glm::length(glm::vec3(cube.model[1])),
                                      glm::length(glm::vec3(cube.model[2]))});
        if (view.Touches(glm::vec3(cube.model * glm::vec4(cubeCenter_, 1.0f)), cubeRadius_ * scale)) drawn_.push_back(cube);
    }
    gl_->BindVertexArray(vao_);
    // The GL_ARRAY_BUFFER binding isn't part of the vertex array, so it is bound again for the
    // upload. Giving the buffer new storage each frame spares GL from waiting for draws that still
    // read the old one; the attribute pointers stay valid as the buffer's name is the same.
    gl_->BindBuffer(GL_ARRAY_BUFFER, instances_);
    gl_->BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(drawn_.size() * sizeof(Instance)), drawn_.data(),
                    GL_STREAM_DRAW);
    // The null pointer is offset 0 in the index buffer held by vao_. With no cubes in view the
    // instance count is 0 and nothing is drawn.
    gl_->DrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(drawn_.size()));

    // Without a skybox the background stays the black of the clear.
    if (settings.skybox) {
        gl_->UseProgram(sky_);
        const glm::mat4 inverse = glm::inverse(frame.viewProjection);
        gl_->UniformMatrix4fv(gl_->GetUniformLocation(sky_, "uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
        gl_->Uniform4fv(gl_->GetUniformLocation(sky_, "uTopColor"), 1, &settings.skybox->color.r);
        gl_->Uniform4fv(gl_->GetUniformLocation(sky_, "uHorizonColor"), 1, &settings.skybox->horizonColor.r);
        // With culling off, the winding of the sky's triangle doesn't matter.
        gl_->Disable(GL_CULL_FACE);
        gl_->DepthMask(GL_FALSE);
        // The three vertices take no attributes, but a desktop core context still refuses to draw
        // without a vertex array bound.
        gl_->BindVertexArray(emptyVao_);
        gl_->DrawArrays(GL_TRIANGLES, 0, 3);
        gl_->DepthMask(GL_TRUE);
    }
    gl_->BindVertexArray(0);
}

// Waiting here makes a timer stopped afterwards include the drawing, not just the queuing of
// commands.
void RawInstancedDraw::Finish() { gl_->Finish(); }

// GL returns the bottom row first, so the rows are copied in reverse. Leaves framebuffer_ bound.
std::vector<std::uint8_t> RawInstancedDraw::ReadPixels() const {
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height_));
    gl_->BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // Rows come without padding, matching the width * 4 bytes counted in row.
    gl_->PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_->ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> pixels(bottomUp.size());
    for (int y = 0; y < height_; ++y) {
        // At height 960, output row 0 comes from row 959 and output row 959 from row 0.
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * row,
                    bottomUp.data() + static_cast<std::size_t>(height_ - 1 - y) * row, row);
    }
    return pixels;
}

}  // namespace render_bench
