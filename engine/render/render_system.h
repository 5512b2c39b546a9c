#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/render/posed_transforms.h"
#include "engine/render/render_list.h"
#include "engine/render/render_queue.h"
#include "engine/render/window_frames.h"

struct SDL_Window;

namespace engine {

class Camera;
class GpuDevice;
class LodGroup;
class MeshRenderer;
class ParticleSystem;
class ProceduralPose;
class SpriteRenderer;
class ViewFrustum;
class World;

// Draws the world. Renderers, sprites, particle systems and poses join it
// by themselves when enabled. Without a device (headless) it only keeps
// those lists; once OpenWindow or CreateOffscreen made one, every
// World::Step ends with a frame drawn through the main camera (EndFrame),
// shown in the window when there is one and kept for ReadPixels and
// SaveScreenshot.
class RenderSystem final : public WorldSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::Render;

    explicit RenderSystem(World& world);
    ~RenderSystem() override;

    // A visible, resizable window drawn into every frame. `samples` is the
    // multisampling of the frame image (none by default: a software
    // rasteriser pays dearly for it). With WindowFrames::Direct and no
    // multisampling, frames are drawn straight into the window and cannot be
    // read back (ReadPixels is empty, SaveScreenshot refuses with a line).
    // False, and logged, when there is no display or no usable GL.
    bool OpenWindow(const std::string& title, int width, int height, int samples = 0,
                    WindowFrames frames = WindowFrames::Kept);
    // Frames drawn into a width x height image with no window shown; with
    // SDL_VIDEODRIVER=offscreen this needs no display server at all.
    bool CreateOffscreen(int width, int height, int samples = 0);
    bool hasDevice() const { return device_ != nullptr; }
    // The window of OpenWindow (hidden for off-screen work); null without a device.
    SDL_Window* window() const;
    // Size of the frame image in pixels (0 without a device).
    int width() const;
    int height() const;

    // Draws a frame now. Does nothing without a device.
    void Render();
    void EndFrame() override { Render(); }
    // Draw calls of the last frame.
    int drawCalls() const { return drawCalls_; }
    // Instances and vertices (each instance counted with its mesh's vertices)
    // the last frame drew.
    int instances() const { return instances_; }
    std::int64_t vertices() const { return vertices_; }
    // The CPU time the last Render() took, in seconds (0 until a device draws):
    // what a frame spent drawing, apart from the game's own work.
    double lastDrawSeconds() const { return drawSeconds_; }
    // Waits until the GL has drawn every frame asked of it (for frame timing).
    void Finish() const;

    // The last frame as RGBA bytes, top row first (empty without a device).
    std::vector<std::uint8_t> ReadPixels() const;
    // Writes the last frame as a PNG; false and an error line when it cannot.
    bool SaveScreenshot(const std::string& path) const;

    // The camera frames are drawn through: the enabled camera on the object
    // tagged "MainCamera", else the first enabled camera; null when none.
    Camera* MainCamera() const;
    // What `camera` sees this frame in a picture of width / height `aspect`
    // (0: the screen's), laid out in draw order (needs no GL); meshes wholly
    // outside the view are left out.
    void BuildQueue(const Camera& camera, RenderQueue& queue, float aspect = 0.0f);

    // Drawn over every frame's scene with the frame's context current and its
    // image bound, given the image's size (the interface draws itself here).
    std::function<void(int width, int height)> overlay;

    RenderList<MeshRenderer> meshRenderers;
    RenderList<SpriteRenderer> sprites;
    RenderList<ParticleSystem> particleSystems;
    RenderList<ProceduralPose> poses;
    RenderList<LodGroup> lodGroups;

private:
    void ApplyPoses();
    void ChooseDetail(const Camera& camera, const ViewFrustum& frustum);

    World& world_;
    std::unique_ptr<GpuDevice> device_;
    PosedTransforms transforms_;
    RenderQueue queue_;
    std::uint64_t frame_ = 0;  // counts built queues: the frame a level-of-detail pick is for
    int drawCalls_ = 0;
    int instances_ = 0;
    std::int64_t vertices_ = 0;
    double drawSeconds_ = 0.0;
};

}  // namespace engine
