/*
 * Builds a small outdoor scene from stock meshes for the render tests: a posed figure, a camera, a
 * track and daylight settings. Palette::Bright supplies the materials, and MakeFigure and
 * MakeTrack hand them to Part, which creates one object with a mesh renderer; Limb puts a Part
 * under a joint so that it can swing. The objects are created in the World passed in, while
 * UseDaylight changes the current render settings instead.
 */
#include "tests/render/demo_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/assets.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_pose.h"
#include "engine/render/render_settings.h"

namespace render_demo {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MaterialShader;
using engine::Vector3;

namespace {

GameObject* Part(engine::World& world, engine::Transform* parent, const char* name, const char* mesh,
                 const std::shared_ptr<Material>& material, const Vector3& position, const Vector3& scale) {
    GameObject* o = world.CreateGameObject(name, parent);
    o->transform()->SetLocalPosition(position);
    o->transform()->SetLocalScale(scale);
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->mesh = engine::Meshes::Get(mesh);
    r->SetMaterial(material);
    return o;
}

engine::Transform* Limb(engine::World& world, engine::Transform* parent, const char* name,
                        const std::shared_ptr<Material>& material, const Vector3& joint, float length, float width) {
    GameObject* j = world.CreateGameObject(name, parent);
    j->transform()->SetLocalPosition(joint);
    // The mesh hangs half its length below the joint, so turning the joint swings it from its
    // upper end. A leg of 0.62 at joint height 0.62 has its centre at 0.31 and ends at the ground,
    // y = 0.
    Part(world, j->transform(), "mesh", "cube", material, Vector3(0, -length * 0.5f, 0),
         Vector3(width, length, width));
    return j->transform();
}

}  // namespace

Palette Palette::Bright() {
    Palette p;
    p.body = std::make_shared<Material>("Body", Color{0.16f, 0.55f, 0.95f, 1});
    p.skin = std::make_shared<Material>("Skin", Color{1.0f, 0.8f, 0.62f, 1});
    p.road = std::make_shared<Material>("Road", Color{0.62f, 0.64f, 0.7f, 1});
    p.grass = std::make_shared<Material>("Grass", Color{0.45f, 0.82f, 0.35f, 1});
    p.obstacle = std::make_shared<Material>("Obstacle", Color{0.95f, 0.3f, 0.25f, 1});
    p.stripe = std::make_shared<Material>("Stripe", Color{1.0f, 1.0f, 1.0f, 1});
    p.sky = std::make_shared<Material>("Sky", Color{0.25f, 0.55f, 0.95f, 1}, MaterialShader::Sky);
    p.sky->horizonColor = {0.85f, 0.93f, 1.0f, 1};
    return p;
}

GameObject* MakeFigure(engine::World& world, const Palette& palette, const Vector3& position) {
    GameObject* root = world.CreateGameObject("Figure");
    root->transform()->SetPosition(position);
    auto* pose = root->AddComponent<engine::ProceduralPose>();
    pose->state = engine::PoseState::Run;
    engine::Transform* t = root->transform();
    Part(world, t, "body", "capsule", palette.body, Vector3(0, 0.95f, 0), Vector3(0.5f, 0.42f, 0.4f));
    Part(world, t, "head", "sphere", palette.skin, Vector3(0, 1.62f, 0), Vector3(0.42f));
    // The pose is given the joints that Limb returns, not the meshes, so it can turn a limb
    // without knowing its size.
    pose->leftArm = Limb(world, t, "armL", palette.skin, Vector3(-0.33f, 1.25f, 0), 0.55f, 0.15f);
    pose->rightArm = Limb(world, t, "armR", palette.skin, Vector3(0.33f, 1.25f, 0), 0.55f, 0.15f);
    pose->leftLeg = Limb(world, t, "legL", palette.body, Vector3(-0.13f, 0.62f, 0), 0.62f, 0.2f);
    pose->rightLeg = Limb(world, t, "legR", palette.body, Vector3(0.13f, 0.62f, 0), 0.62f, 0.2f);
    return root;
}

GameObject* MakeCamera(engine::World& world, const Vector3& position) {
    GameObject* o = world.CreateGameObject("Main Camera");
    o->SetTag("MainCamera");
    o->transform()->SetPosition(position);
    o->transform()->SetEulerAngles(Vector3(30, 0, 0));
    auto* camera = o->AddComponent<engine::Camera>();
    camera->fieldOfView = 70.0f;
    return o;
}

void MakeTrack(engine::World& world, const Palette& palette, float length) {
    // A cube is placed by its centre: a length of 100 gives -20 + 50 = 30, and the road spans -20
    // to 80.
    const float mid = -20.0f + length * 0.5f;
    Part(world, nullptr, "road", "cube", palette.road, Vector3(0, -0.25f, mid), Vector3(8, 0.5f, length));
    // The grass is 100 wide, so its inner edge at -54 + 50 = -4 meets the edge of the 8 wide road.
    // Its top lies at -0.15, a little below the road's top at 0.
    Part(world, nullptr, "grassL", "cube", palette.grass, Vector3(-54, -0.4f, mid), Vector3(100, 0.5f, length));
    Part(world, nullptr, "grassR", "cube", palette.grass, Vector3(54, -0.4f, mid), Vector3(100, 0.5f, length));
    for (float z = -20.0f; z < length - 20.0f; z += 6.0f) {
        // At 0.02 thick around y = 0.01 the stripe rests on the road, and its top stays clear of
        // the road's plane, where the two would flicker.
        Part(world, nullptr, "stripe", "cube", palette.stripe, Vector3(0, 0.01f, z), Vector3(0.25f, 0.02f, 2.5f));
    }
}

void UseDaylight(const Palette& palette) {
    engine::RenderSettings& s = engine::RenderSettings::Current();
    s.skybox = palette.sky;
    s.fog = true;
    // The same colour as the sky's horizonColor in Bright; keep them equal so that distant ground
    // fades into the sky without a seam.
    s.fogColor = {0.85f, 0.93f, 1.0f, 1};
    s.fogDensity = 0.012f;
}

}  // namespace render_demo
