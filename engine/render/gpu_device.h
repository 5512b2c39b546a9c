#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/gl_context.h"
#include "engine/render/gl_functions.h"
#include "engine/render/gpu_texture_cache.h"
#include "engine/render/render_queue.h"
#include "engine/render/render_target.h"
#include "engine/render/window_frames.h"

namespace engine {

struct RenderSettings;

// What a frame is seen through and lit by.
struct FrameView {
    glm::mat4 viewProjection{1.0f};
    Vector3 cameraPosition{0.0f};
    Vector3 cameraForward{0.0f, 0.0f, 1.0f};
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    // Draws the sky gradient instead of the clear colour when set.
    const Material* sky = nullptr;
};

// The GL side of the renderer: context, shaders, GPU copies of meshes and
// textures, the frame's render target (or, for a window's frames drawn
// directly, the window's own framebuffer). Everything here needs the context
// current; it is made current when the device is created.
class GpuDevice {
public:
    // Null (and logged) when there is no usable GL. `frames` is honoured
    // for a visible window without multisampling; everything else is drawn
    // into a kept render target.
    static std::unique_ptr<GpuDevice> Create(const std::string& title, int width, int height, bool visible,
                                             int samples, WindowFrames frames = WindowFrames::Kept);
    ~GpuDevice();
    GpuDevice(const GpuDevice&) = delete;
    GpuDevice& operator=(const GpuDevice&) = delete;

    const GlContext& context() const { return *context_; }
    int width() const { return direct_ ? directWidth_ : target_.width(); }
    int height() const { return direct_ ? directHeight_ : target_.height(); }
    bool drawsDirect() const { return direct_; }
    // Follows the window's drawable size; a hidden window keeps its size.
    void MatchWindowSize();
    bool Resize(int width, int height);

    // Draws the queue into the render target; returns the draw calls made.
    // `overlay` draws over the scene before the image is finished (the interface).
    int Draw(const RenderQueue& queue, const FrameView& view, const RenderSettings& settings,
             const std::function<void(int width, int height)>& overlay = {});
    // Shows the last frame in the window.
    void Present();
    // The last frame's RGBA rows, top row first; empty when frames go
    // straight to the window (nothing is kept to read).
    std::vector<std::uint8_t> ReadPixels() const;
    void Finish() const {
        context_->MakeCurrent();
        gl::Finish();
    }

private:
    struct Program {
        GLuint id = 0;
        std::unordered_map<std::string, GLint> uniforms;
        GLint operator[](const char* name);
    };
    struct GpuMesh {
        GLuint vao = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        std::uint64_t version = 0;
        int lastUsedFrame = 0;
    };
    GpuDevice() = default;
    bool Init(int samples);
    bool BuildProgram(Program& program, const char* vertex, const char* fragment);
    // The GPU copy of a mesh, for textured or untextured surfaces (see SharedCornerMesh).
    GpuMesh& MeshFor(const Mesh& mesh, bool textured);
    void UploadInstances(const std::vector<InstanceData>& instances);
    void DrawSky(const FrameView& view);
    void SetFrameUniforms(const FrameView& view, const RenderSettings& settings);
    void DrawBatch(const engine::DrawBatch& batch);
    void ForgetUnused();

    std::unique_ptr<GlContext> context_;
    RenderTarget target_;
    bool direct_ = false;
    int directWidth_ = 0;
    int directHeight_ = 0;
    int samples_ = 0;
    Program surface_;
    Program sky_;
    GLuint emptyVao_ = 0;
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    struct MeshKey {
        std::uint64_t mesh;
        bool textured;
        friend bool operator==(const MeshKey&, const MeshKey&) = default;
    };
    struct MeshKeyHash {
        std::size_t operator()(const MeshKey& k) const { return std::hash<std::uint64_t>{}(k.mesh * 2 + k.textured); }
    };
    std::unordered_map<MeshKey, GpuMesh, MeshKeyHash> meshes_;
    GpuTextureCache textures_{GL_REPEAT};
    int frame_ = 0;
};

}  // namespace engine
