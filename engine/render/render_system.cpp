/*
 * Builds and draws one frame from the components registered in its render lists. Render picks a
 * camera, and BuildQueue turns meshes, sprites and particles into a sorted queue that the device
 * then draws. World matrices come from transforms_, which is cleared each frame and must receive
 * the pose offsets before the first matrix is asked for. Opening a window or an off-screen target
 * creates the device; without one, Render does nothing, sizes are 0 and pixel reads come back
 * empty.
 */
#include "engine/render/render_system.h"

#include <SDL.h>
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/assets.h"
#include "engine/render/camera.h"
#include "engine/render/gpu_device.h"
#include "engine/render/lod_group.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/procedural_pose.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/view_frustum.h"

namespace engine {

namespace {

// How far a model matrix stretches its longest axis.
float LargestScale(const glm::mat4& m) {
    // The first three columns are the images of the unit axes, so their lengths are the scales: a
    // scale of (1, 3, 2) gives 3.
    return std::max({glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
}

glm::mat4 SwingAboutX(float degrees) { return glm::mat4_cast(glm::angleAxis(glm::radians(degrees), Vector3(1, 0, 0))); }

}  // namespace

RenderSystem::RenderSystem(World& world) : world_(world) {}

RenderSystem::~RenderSystem() = default;

bool RenderSystem::OpenWindow(const std::string& title, int width, int height, int samples, WindowFrames frames) {
    // The old device is released before the new one is created. If creation fails, device_ stays
    // null and the system is left without a renderer.
    device_.reset();
    device_ = GpuDevice::Create(title, width, height, true, samples, frames);
    return device_ != nullptr;
}

bool RenderSystem::CreateOffscreen(int width, int height, int samples) {
    device_.reset();
    device_ = GpuDevice::Create("Varnok", width, height, false, samples);
    return device_ != nullptr;
}

SDL_Window* RenderSystem::window() const { return device_ ? device_->context().window() : nullptr; }

int RenderSystem::width() const { return device_ ? device_->width() : 0; }

int RenderSystem::height() const { return device_ ? device_->height() : 0; }

// The first enabled camera on an object tagged MainCamera wins; otherwise the world's own search
// decides. The result can be null, which Render handles.
Camera* RenderSystem::MainCamera() const {
    for (GameObject* object : world_.FindGameObjectsWithTag("MainCamera")) {
        for (Camera* camera : object->GetComponents<Camera>()) {
            if (camera->enabled()) return camera;
        }
    }
    return world_.FindObjectOfType<Camera>();
}

// Must run before any World call of the frame: World stores each finished matrix, so an offset set
// afterwards would not show in it or in children already worked out.
void RenderSystem::ApplyPoses() {
    poses.ForEach([this](ProceduralPose& pose) {
        const PoseOffsets p = pose.Evaluate();
        // The root is rotated about its own origin first and shifted afterwards, so the shift is
        // not turned by the rotation.
        transforms_.SetOffset(*pose.transform(),
                              glm::translate(glm::mat4(1.0f), p.rootOffset) * glm::mat4_cast(p.rootRotation));
        const std::pair<const Ref<Transform>&, float> limbs[] = {
            {pose.leftArm, p.leftArm}, {pose.rightArm, p.rightArm}, {pose.leftLeg, p.leftLeg}, {pose.rightLeg, p.rightLeg}};
        for (const auto& [limb, degrees] : limbs) {
            // Limb references that are not set are skipped, so a figure may have fewer than four
            // joints.
            if (limb) transforms_.SetOffset(*limb, SwingAboutX(degrees));
        }
    });
}

void RenderSystem::ChooseDetail(const Camera& camera, const ViewFrustum& frustum) {
    const Vector3 eye = camera.transform()->position();
    lodGroups.ForEach([&](LodGroup& group) {
        const glm::mat4 model = transforms_.World(*group.transform());
        const Vector3 center(model * glm::vec4(group.center, 1.0f));
        bool inView = true;
        // A group with no positive bounds radius cannot be tested and counts as in view. Otherwise
        // the radius grows with the model's largest scale, as the bounds are in local units.
        if (group.boundsRadius > 0.0f) inView = frustum.Touches(center, group.boundsRadius * LargestScale(model));
        group.Choose(glm::distance(center, eye), inView, frame_);
    });
}

void RenderSystem::BuildQueue(const Camera& camera, RenderQueue& queue, float aspect) {
    queue.Clear();
    transforms_.Clear();
    ApplyPoses();
    // Advanced before the detail choice, so that ChooseDetail and DrawnMesh below are given the
    // same frame number.
    ++frame_;
    // An aspect of zero or less falls back to the camera's own.
    const ViewFrustum frustum(camera.ProjectionMatrix(aspect > 0.0f ? aspect : camera.aspect()) * camera.ViewMatrix());
    ChooseDetail(camera, frustum);
    const Vector3 eye = camera.transform()->position();
    const Quaternion eyeRotation = camera.transform()->rotation();
    const Vector3 ahead = eyeRotation * Vector3(0, 0, 1);
    // Depth is measured along the view direction, not as distance: with the eye at the origin
    // looking along +z, a point at (3, 0, 4) has depth 4, not 5.
    const auto depthOf = [&](const glm::mat4& m) { return glm::dot(Vector3(m[3]) - eye, ahead); };

    const std::shared_ptr<Material> fallback = Materials::Get("Default");
    meshRenderers.ForEach([&](MeshRenderer& r) {
        const Mesh* mesh = r.DrawnMesh(frame_);
        if (!mesh || mesh->triangleCount() == 0) return;
        const glm::mat4 model = transforms_.World(*r.transform());
        // A mesh wholly outside the view is not drawn: llvmpipe would shade all its vertices for nothing.
        const Bounds& bounds = mesh->bounds();
        const Vector3 center(model * glm::vec4(bounds.center(), 1.0f));
        // Half the box diagonal is the radius of a sphere around the box: about 0.87 for a unit
        // cube, 1.73 when scaled by 2.
        const float radius = glm::length(bounds.size()) * 0.5f * LargestScale(model);
        if (!frustum.Touches(center, radius)) return;
        const float depth = depthOf(model);
        const int subCount = static_cast<int>(mesh->subMeshes().size());
        const int matCount = static_cast<int>(r.materials.size());
        // Runs to the larger count. With 3 sub-meshes and 2 materials, the last material serves
        // sub-meshes 1 and 2; with 1 sub-mesh and 2 materials, that sub-mesh is added once per
        // material.
        for (int i = 0; i < std::max(subCount, matCount); ++i) {
            const Material* m = matCount == 0 ? nullptr : r.materials[static_cast<std::size_t>(std::min(i, matCount - 1))].get();
            if (!m) m = fallback.get();
            queue.AddSurface(*mesh, std::min(i, subCount - 1), *m, model, depth, radius);
        }
    });

    const std::shared_ptr<Mesh> quad = Meshes::Get("quad");
    sprites.ForEach([&](SpriteRenderer& s) {
        // The size is applied on the quad's side of the world matrix, so it leaves the position,
        // and with it the depth, unchanged.
        const glm::mat4 model = glm::scale(transforms_.World(*s.transform()), Vector3(s.size, 1.0f));
        queue.AddBlended(*quad, s.sprite.get(), ToVec(s.color()), model, depthOf(model));
    });

    const std::shared_ptr<Material> defaultParticle = Materials::Get("Default-Particle");
    // Giving every particle quad the camera's rotation keeps it parallel to the view plane.
    const glm::mat4 facing = glm::mat4_cast(eyeRotation);
    particleSystems.ForEach([&](ParticleSystem& ps) {
        if (ps.particles().empty()) return;
        const Material& look = ps.material ? *ps.material : *defaultParticle;
        // Local particles follow their transform, poses included; for the others the stored
        // position is used as a world position. Only the position goes through this matrix, so the
        // transform's scale does not change a particle's size.
        const glm::mat4 space = ps.simulationSpace == ParticleSpace::Local ? transforms_.World(*ps.transform())
                                                                           : glm::mat4(1.0f);
        for (const Particle& p : ps.particles()) {
            const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
            const Vector3 at(space * glm::vec4(p.position, 1.0f));
            // Size runs linearly from startSize to startSize * endSizeFactor: 2 with a factor of
            // 0.5 is 1.5 at half its life.
            const float size = ps.startSize * (1.0f + (ps.endSizeFactor - 1.0f) * life);
            const glm::vec4 color = glm::mix(ToVec(ps.startColor), ToVec(ps.endColor), life) * ToVec(look.color);
            const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), at) * facing, Vector3(size));
            queue.AddBlended(*quad, look.mainTexture.get(), color, model, glm::dot(at - eye, ahead));
        }
    });
    queue.Finish();
}

void RenderSystem::Render() {
    if (!device_) return;
    const auto started = std::chrono::steady_clock::now();
    // Comes before the sizes are read, so the aspect ratio below belongs to the size being drawn.
    device_->MatchWindowSize();
    FrameView view;
    Camera* camera = MainCamera();
    const RenderSettings& settings = RenderSettings::Current();
    if (camera) {
        // The lower bound of 1 avoids dividing by a zero height.
        const float aspect = static_cast<float>(device_->width()) / static_cast<float>(std::max(1, device_->height()));
        BuildQueue(*camera, queue_, aspect);
        // Uses the aspect given to BuildQueue, so the view that is drawn matches the one surfaces
        // were culled against.
        view.viewProjection = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
        view.cameraPosition = camera->transform()->position();
        view.cameraForward = camera->transform()->forward();
        view.clearColor = ToVec(camera->backgroundColor);
        const bool skyWanted = camera->clearFlags == CameraClearFlags::Skybox;
        // If the skybox is absent or has another shader, view.sky is left as it was and the clear
        // colour is what remains.
        if (skyWanted && settings.skybox && settings.skybox->shader == MaterialShader::Sky) view.sky = settings.skybox.get();
    } else {
        // Without a camera, emptying the queue keeps the last frame's batches from being drawn
        // again; Draw still runs and receives the overlay.
        queue_.Clear();
    }
    drawCalls_ = device_->Draw(queue_, view, settings, overlay);
    instances_ = 0;
    vertices_ = 0;
    for (const DrawBatch& batch : queue_.batches()) {
        instances_ += batch.instanceCount;
        // Widened before multiplying, because 70,000 instances of 50,000 vertices pass the range
        // of a 32-bit int. The whole mesh is counted per batch, so a mesh drawn as two sub-meshes
        // counts twice.
        vertices_ += static_cast<std::int64_t>(batch.instanceCount) * batch.mesh->vertexCount();
    }
    // A hidden window is drawn to but not presented. The time taken below includes the
    // presentation.
    if (window() && SDL_GetWindowFlags(window()) & SDL_WINDOW_SHOWN) device_->Present();
    drawSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

void RenderSystem::Finish() const {
    if (device_) device_->Finish();
}

std::vector<std::uint8_t> RenderSystem::ReadPixels() const {
    return device_ ? device_->ReadPixels() : std::vector<std::uint8_t>{};
}

bool RenderSystem::SaveScreenshot(const std::string& path) const {
    if (!device_) {
        Log::Error("Screenshot " + path + ": nothing is rendered (no window or off-screen renderer)");
        return false;
    }
    // A device that draws straight to the window keeps no frame, so this must be ruled out before
    // reading pixels.
    if (device_->drawsDirect()) {
        Log::Error("Screenshot " + path + ": frames go straight to the window and none is kept to read");
        return false;
    }
    const std::vector<std::uint8_t> pixels = device_->ReadPixels();
    // Rows are packed at 4 bytes per pixel, so the stride is width * 4; stb returns 0 on failure.
    if (!stbi_write_png(path.c_str(), device_->width(), device_->height(), 4, pixels.data(), device_->width() * 4)) {
        Log::Error("Screenshot " + path + ": cannot write the file");
        return false;
    }
    return true;
}

}  // namespace engine
