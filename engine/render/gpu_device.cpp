/*
 * Draws a queue of instanced batches, an optional sky and an overlay, either straight into the
 * window's framebuffer or into a separate target that Present copies to the window. Draw uploads
 * the instances of the whole frame once, sets the uniforms shared by the frame, then walks the
 * batches in queue order. Mesh and texture copies on the GPU are made at first use, stamped with
 * the frame number and dropped after a long idle time. The drawing helpers rely on GL state left
 * by one another, above all on the surface program being bound, so their order matters.
 */
#include "engine/render/gpu_device.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader_program.h"
#include "engine/render/shader_sources.h"
#include "engine/render/shared_corner_mesh.h"

namespace engine {

namespace {

// GPU copies not drawn for this many frames are let go.
constexpr int kForgetAfterFrames = 600;

// Locations 0 to 2 hold position, normal and texture coordinates, so the instance data takes 3 to
// 7.
constexpr GLuint kInstanceFirstAttribute = 3;  // four model columns, then the colour

// A frame is handed to the GL in pieces of about this many vertices. A
// software GL (llvmpipe) shades vertices and bins triangles on the calling
// thread and fills pixels on its own threads only once it is handed the
// work, so each flush lets them fill what is binned while the next piece is
// shaded; a hardware GL just starts a little earlier.
constexpr std::int64_t kFlushAfterVertices = 50000;

glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

}  // namespace

// Asks GL for each uniform's location once and remembers the answer. A name the program does not
// use gives -1, which is remembered too; GL ignores values set at -1.
GLint GpuDevice::Program::operator[](const char* name) {
    auto it = uniforms.find(name);
    if (it == uniforms.end()) it = uniforms.emplace(name, gl::GetUniformLocation(id, name)).first;
    return it->second;
}

std::unique_ptr<GpuDevice> GpuDevice::Create(const std::string& title, int width, int height, bool visible,
                                             int samples, WindowFrames frames) {
    std::unique_ptr<GpuDevice> device(new GpuDevice());
    // Drawing straight into the window needs a visible window, no multisampling and a caller that
    // asked for it. The same flag then requests a depth buffer for the window, since no separate
    // target will supply one.
    device->direct_ = visible && samples <= 0 && frames == WindowFrames::Direct;
    device->context_ = GlContext::Create(title, width, height, visible, device->direct_);
    if (!device->context_) return nullptr;
    // Init comes first because it sets samples_, which Resize passes to the target.
    if (!device->Init(samples) || !device->Resize(width, height)) return nullptr;
    Log::Info("Renderer: " + device->context_->description());
    return device;
}

bool GpuDevice::Init(int samples) {
    GLint maxSamples = 0;
    gl::GetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Asking for 8 samples where the driver allows 4 gives 4.
    samples_ = std::min(samples, static_cast<int>(maxSamples));
    if (!BuildProgram(surface_, ShaderSources::kSurfaceVertex, ShaderSources::kSurfaceFragment)) return false;
    if (!BuildProgram(sky_, ShaderSources::kSkyVertex, ShaderSources::kSkyFragment)) return false;
    // A core profile refuses to draw without a bound vertex array, so the sky, which has no vertex
    // data, uses this empty one.
    gl::GenVertexArrays(1, &emptyVao_);
    gl::GenBuffers(1, &instanceBuffer_);
    return true;
}

GpuDevice::~GpuDevice() {
    // Without a context there are no GL objects to delete, and the function pointers may not be
    // loaded.
    if (!context_) return;
    context_->MakeCurrent();
    for (auto& [id, m] : meshes_) {
        gl::DeleteVertexArrays(1, &m.vao);
        gl::DeleteBuffers(1, &m.vertices);
        gl::DeleteBuffers(1, &m.indices);
    }
    textures_.Release();
    if (instanceBuffer_) gl::DeleteBuffers(1, &instanceBuffer_);
    if (emptyVao_) gl::DeleteVertexArrays(1, &emptyVao_);
    if (surface_.id) gl::DeleteProgram(surface_.id);
    if (sky_.id) gl::DeleteProgram(sky_.id);
}

bool GpuDevice::BuildProgram(Program& program, const char* vertex, const char* fragment) {
    program.id = BuildShaderProgram(context_->isES(), vertex, fragment, "Renderer");
    return program.id != 0;
}

void GpuDevice::MatchWindowSize() {
    int w = 0, h = 0;
    context_->DrawableSize(w, h);
    // A size of zero is ignored, so the last usable size stays in force.
    if (w > 0 && h > 0 && (w != width() || h != height())) Resize(w, h);
}

bool GpuDevice::Resize(int width, int height) {
    // In direct mode the window's framebuffer follows the window by itself, so only the size for
    // the viewport is kept.
    if (!direct_) return target_.Resize(width, height, samples_);
    directWidth_ = width;
    directHeight_ = height;
    return true;
}

GpuDevice::GpuMesh& GpuDevice::MeshFor(const Mesh& mesh, bool textured) {
    // The key includes whether texture coordinates are kept, so a mesh drawn both ways has two
    // copies. A new key starts an entry whose vao is 0, which the check below takes as not yet
    // built.
    GpuMesh& m = meshes_[{mesh.id(), textured}];
    m.lastUsedFrame = frame_;
    if (m.vao && m.version == mesh.version()) return m;
    // When only the version changed, the existing GL objects are kept and their contents replaced.
    if (!m.vao) {
        gl::GenVertexArrays(1, &m.vao);
        gl::GenBuffers(1, &m.vertices);
        gl::GenBuffers(1, &m.indices);
    }
    m.version = mesh.version();
    // Untextured surfaces never read texture coordinates, so their corners are shared by position alone.
    const SharedCornerMesh shared = SharedCornerMesh::From(mesh, textured);
    gl::BindVertexArray(m.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, m.vertices);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shared.vertices.size() * sizeof(MeshVertex)),
                   shared.vertices.data(), GL_STATIC_DRAW);
    // The vertex array records the index buffer binding, so this must happen while m.vao is bound.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shared.indices.size() * sizeof(std::uint32_t)),
                   shared.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    for (GLuint i = 0; i < 5; ++i) {
        gl::EnableVertexAttribArray(kInstanceFirstAttribute + i);
        // A divisor of 1 advances these attributes once per instance instead of once per vertex.
        // Where they read from is set for each batch in DrawBatch.
        gl::VertexAttribDivisor(kInstanceFirstAttribute + i, 1);
    }
    return m;
}

void GpuDevice::UploadInstances(const std::vector<InstanceData>& instances) {
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t bytes = instances.size() * sizeof(InstanceData);
    if (bytes > instanceCapacity_) {
        // At least doubles, so a slowly growing scene does not reallocate each frame: with room
        // for 1000 bytes, a need of 1200 gives 2000, and a need of 5000 gives 5000.
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

void GpuDevice::DrawSky(const FrameView& view) {
    gl::UseProgram(sky_.id);
    const glm::mat4 inverse = glm::inverse(view.viewProjection);
    gl::UniformMatrix4fv(sky_["uInverseViewProjection"], 1, GL_FALSE, glm::value_ptr(inverse));
    const Color top = view.sky->color;
    const Color horizon = view.sky->horizonColor;
    // Four floats are read starting at r, so Color must keep r, g, b and a next to each other in
    // that order.
    gl::Uniform4fv(sky_["uTopColor"], 1, &top.r);
    gl::Uniform4fv(sky_["uHorizonColor"], 1, &horizon.r);
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_BLEND);
    // The sky is tested against depth but leaves none behind. It passes at the far plane because
    // Draw sets GL_LEQUAL.
    gl::DepthMask(GL_FALSE);
    gl::BindVertexArray(emptyVao_);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    // DrawBatch sets uniforms on whichever program is bound, so the surface program has to be put
    // back.
    gl::UseProgram(surface_.id);
}

void GpuDevice::SetFrameUniforms(const FrameView& view, const RenderSettings& settings) {
    gl::UseProgram(surface_.id);
    gl::UniformMatrix4fv(surface_["uViewProjection"], 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    // The setting points the way the light travels, while the shader receives the direction back
    // towards the sun.
    const glm::vec3 toSun = -glm::normalize(settings.sunDirection);
    gl::Uniform3fv(surface_["uToSun"], 1, glm::value_ptr(toSun));
    const glm::vec3 sun = Rgb(settings.sunColor), sky = Rgb(settings.ambientSkyColor),
                    ground = Rgb(settings.ambientGroundColor);
    gl::Uniform3fv(surface_["uSunColor"], 1, glm::value_ptr(sun));
    gl::Uniform3fv(surface_["uAmbientSky"], 1, glm::value_ptr(sky));
    gl::Uniform3fv(surface_["uAmbientGround"], 1, glm::value_ptr(ground));
    gl::Uniform3fv(surface_["uCameraPosition"], 1, glm::value_ptr(view.cameraPosition));
    gl::Uniform3fv(surface_["uCameraForward"], 1, glm::value_ptr(view.cameraForward));
    // 0 means no fog, so the modes move up by one: the mode with value 0 is sent as 1.
    const int fogMode = settings.fog ? static_cast<int>(settings.fogMode) + 1 : 0;
    gl::Uniform1i(surface_["uFogMode"], fogMode);
    gl::Uniform4fv(surface_["uFogColor"], 1, &settings.fogColor.r);
    const glm::vec3 fogParams(settings.fogDensity, settings.fogStartDistance, settings.fogEndDistance);
    gl::Uniform3fv(surface_["uFogParams"], 1, glm::value_ptr(fogParams));
    gl::Uniform1i(surface_["uTexture"], 0);
}

void GpuDevice::DrawBatch(const engine::DrawBatch& batch) {
    const SubMesh& part = batch.mesh->subMeshes()[static_cast<std::size_t>(batch.subMesh)];
    // MeshFor may bind the mesh's own vertex buffer, so it has to run before the instance buffer
    // is bound. The attribute calls below capture whichever array buffer is bound at that moment.
    GpuMesh& m = MeshFor(*batch.mesh, batch.texture != nullptr);
    gl::BindVertexArray(m.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    // The batch's first instance is reached by moving the attribute pointers. If an instance is
    // just five vec4s, 80 bytes, then instance 10 starts at byte 800 and its colour at 864.
    const std::size_t base = static_cast<std::size_t>(batch.firstInstance) * sizeof(InstanceData);
    for (GLuint i = 0; i < 5; ++i) {
        gl::VertexAttribPointer(kInstanceFirstAttribute + i, 4, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<const void*>(base + i * sizeof(glm::vec4)));
    }
    gl::Uniform4fv(surface_["uColor"], 1, glm::value_ptr(batch.color));
    gl::Uniform1i(surface_["uLit"], batch.shader == MaterialShader::Lit ? 1 : 0);
    gl::Uniform1i(surface_["uTextured"], batch.texture ? 1 : 0);
    gl::ActiveTexture(GL_TEXTURE0);
    // The sampler gets a plain white texture when the batch has none, so it never reads one left
    // by an earlier batch.
    gl::BindTexture(GL_TEXTURE_2D, batch.texture ? textures_.Get(*batch.texture, frame_) : textures_.White(frame_));
    if (batch.twoSided) {
        gl::Disable(GL_CULL_FACE);
    } else {
        gl::Enable(GL_CULL_FACE);
    }
    if (batch.blended) {
        gl::Enable(GL_BLEND);
        // Blended surfaces are still hidden by nearer opaque ones, but write no depth, so they do
        // not block blended surfaces drawn later.
        gl::DepthMask(GL_FALSE);
    } else {
        gl::Disable(GL_BLEND);
        gl::DepthMask(GL_TRUE);
    }
    gl::DrawElementsInstanced(GL_TRIANGLES, part.indexCount, GL_UNSIGNED_INT,
                              reinterpret_cast<const void*>(part.firstIndex * sizeof(std::uint32_t)),
                              batch.instanceCount);
}

// Returns the number of draw calls made, counting the sky but not what the overlay draws.
int GpuDevice::Draw(const RenderQueue& queue, const FrameView& view, const RenderSettings& settings,
                    const std::function<void(int width, int height)>& overlay) {
    // Advanced before anything is drawn, as mesh and texture copies used below are stamped with
    // this number.
    ++frame_;
    context_->MakeCurrent();
    if (direct_) {
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl::Viewport(0, 0, directWidth_, directHeight_);
    } else {
        target_.BindForDrawing();
    }
    gl::ClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, 1.0f);
    // glClear obeys the depth mask, so depth writes must be on for the depth to be cleared.
    gl::DepthMask(GL_TRUE);
    // The sky is drawn at the far plane wherever the world leaves the cleared
    // depth, so with a sky every pixel gets its colour without a colour clear.
    gl::Clear(view.sky ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    int calls = 0;
    UploadInstances(queue.instances());
    SetFrameUniforms(view, settings);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::FrontFace(GL_CW);  // meshes wind clockwise seen from the front
    gl::CullFace(GL_BACK);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    bool skyDone = view.sky == nullptr;
    std::int64_t unflushed = 0;  // vertices drawn since the last flush
    for (const engine::DrawBatch& batch : queue.batches()) {
        // The sky goes in just before the first blended batch: late enough for the opaque batches
        // before it to hide much of it, early enough for blended surfaces to mix with it.
        if (!skyDone && batch.blended) {
            DrawSky(view);
            skyDone = true;
            ++calls;
        }
        if (batch.instanceCount == 0 || batch.subMesh >= static_cast<int>(batch.mesh->subMeshes().size())) continue;
        DrawBatch(batch);
        ++calls;
        // Counts the whole mesh even when one submesh is drawn, so it is an estimate. Three
        // batches of 100 instances of a 200-vertex mesh count 60000, and the third triggers the
        // flush.
        unflushed += static_cast<std::int64_t>(batch.instanceCount) * batch.mesh->vertexCount();
        if (unflushed >= kFlushAfterVertices) {
            gl::Flush();
            unflushed = 0;
        }
    }
    // No blended batch came up, so the sky fills what is left at the end.
    if (!skyDone) {
        DrawSky(view);
        ++calls;
    }
    // Unbinding keeps the overlay from changing a mesh's vertex array by accident. The overlay
    // starts with blending off and depth writes on, and runs before the resolve so that it is part
    // of the finished picture.
    gl::BindVertexArray(0);
    gl::Disable(GL_BLEND);
    gl::DepthMask(GL_TRUE);
    if (overlay) overlay(width(), height());
    if (!direct_) target_.Resolve();
    // The sweep runs every 600 frames, so an unused copy goes 600 to 1199 frames after its last
    // use.
    if (frame_ % kForgetAfterFrames == 0) ForgetUnused();
    return calls;
}

void GpuDevice::Present() {
    context_->MakeCurrent();
    // In direct mode the frame is already in the window's back buffer and only needs the swap.
    // Otherwise it is copied at the window's current drawable size, which may differ from the
    // target's.
    if (!direct_) {
        int w = 0, h = 0;
        context_->DrawableSize(w, h);
        target_.PresentTo(w, h);
    }
    context_->Swap();
}

std::vector<std::uint8_t> GpuDevice::ReadPixels() const {
    // There is no separate target to read in direct mode, so the result is empty.
    if (direct_) return {};
    return target_.ReadPixels();
}

// Needs the context to be current, which Draw has seen to by the time it calls this.
void GpuDevice::ForgetUnused() {
    std::erase_if(meshes_, [this](auto& entry) {
        if (frame_ - entry.second.lastUsedFrame < kForgetAfterFrames) return false;
        gl::DeleteVertexArrays(1, &entry.second.vao);
        gl::DeleteBuffers(1, &entry.second.vertices);
        gl::DeleteBuffers(1, &entry.second.indices);
        return true;
    });
    textures_.ForgetUnused(frame_, kForgetAfterFrames);
}

}  // namespace engine
