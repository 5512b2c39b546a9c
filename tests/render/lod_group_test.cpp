#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/assets.h"
#include "engine/render/camera.h"
#include "engine/render/lod_group.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/view_frustum.h"
#include "tests/support/test_world.h"

namespace {

using engine::LodGroup;
using engine::Mesh;
using engine::MeshRenderer;
using engine::Vector3;

// A model of a round body and a cube arm under one group: full detail from
// 0, the body one step simpler from 10, and the body alone, two steps
// simpler, from 20. The camera sits at the origin looking along +z.
class LodGroupTest : public testing_support::TestWorld {
protected:
    LodGroupTest() {
        camera = world.CreateGameObject("camera")->AddComponent<engine::Camera>();
        engine::GameObject* model = world.CreateGameObject("model");
        body = Part(model, "sphere");
        arm = Part(model, "cube");
        group = model->AddComponent<LodGroup>();
        group->levels = {{0.0f, 0, {body, arm}}, {10.0f, 1, {body, arm}}, {20.0f, 2, {body}}};
        group->boundsRadius = 1.0f;
    }

    MeshRenderer* Part(engine::GameObject* parent, const char* mesh) {
        auto* r = world.CreateGameObject(mesh, parent->transform())->AddComponent<MeshRenderer>();
        r->mesh = engine::Meshes::Get(mesh);
        return r;
    }

    // The meshes one frame draws with the model `distance` ahead.
    std::vector<const Mesh*> DrawnAt(float distance) {
        group->transform()->SetPosition(Vector3(0, 0, distance));
        world.GetSystem<engine::RenderSystem>().BuildQueue(*camera, queue);
        std::vector<const Mesh*> drawn;
        for (const engine::DrawBatch& b : queue.batches()) drawn.insert(drawn.end(), static_cast<std::size_t>(b.instanceCount), b.mesh);
        std::sort(drawn.begin(), drawn.end());
        return drawn;
    }

    static std::vector<const Mesh*> Meshes(std::vector<const Mesh*> m) {
        std::sort(m.begin(), m.end());
        return m;
    }

    const Mesh* sphere = engine::Meshes::Get("sphere").get();
    const Mesh* cube = engine::Meshes::Get("cube").get();
    engine::Camera* camera;
    MeshRenderer* body;
    MeshRenderer* arm;
    LodGroup* group;
    engine::RenderQueue queue;
};

// One model walked away from the camera and back: each step's distance, the
// level it draws at, and why.
struct Walk {
    float distance;
    int level;
    const char* why;
};

TEST_F(LodGroupTest, BandsSwitchAtTheirDistanceGoingAwayAndInsideTheHysteresisComingBack) {
    const Walk walk[] = {
        {5, 0, "near"},          {10, 1, "at the first band"}, {19.9f, 1, "just short of the second"},
        {20, 2, "at the second"}, {30, 2, "far"},               {18.5f, 2, "back inside the 10% margin"},
        {17.9f, 1, "past the margin"}, {9.2f, 1, "inside the first band's margin"}, {8.9f, 0, "past it"},
        {25, 2, "a jump across two bands"}, {2, 0, "and back at once"},
    };
    for (const Walk& w : walk) {
        const std::vector<const Mesh*> drawn = DrawnAt(w.distance);
        EXPECT_EQ(group->currentLevel(), w.level) << w.distance << ": " << w.why;
        const std::vector<const Mesh*> expected = w.level == 0   ? Meshes({sphere, cube})
                                                  : w.level == 1 ? Meshes({sphere->simpler.get(), cube})
                                                                 : Meshes({&sphere->Simplified(2)});
        EXPECT_EQ(drawn, expected) << w.distance << ": " << w.why;
    }
}

TEST_F(LodGroupTest, LevelsInAnyOrderAndOddDataStillPickTheBandTheDistanceIsIn) {
    group->levels = {{20.0f, 2, {body}}, {0.0f, 0, {body, arm}}, {10.0f, 1, {body, arm}}};
    group->hysteresis = 0.0f;
    EXPECT_EQ(DrawnAt(25), Meshes({&sphere->Simplified(2)}));
    EXPECT_EQ(DrawnAt(12), Meshes({sphere->simpler.get(), cube}));
    EXPECT_EQ(DrawnAt(3), Meshes({sphere, cube}));
    // Nearer than every level: the nearest one. More steps than the chain has:
    // the coarsest. A renderer no level names is left alone.
    group->levels = {{10.0f, 9, {body}}};
    EXPECT_EQ(DrawnAt(3), Meshes({&sphere->Simplified(2), cube}));
    group->levels.clear();
    EXPECT_EQ(DrawnAt(30), Meshes({sphere, cube}));
}

TEST_F(LodGroupTest, ANewMeshIsSimplifiedFromTheNextFrameAndADisabledRendererStaysHidden) {
    DrawnAt(12);
    body->mesh = engine::Meshes::Get("capsule");  // a skin swap: a shape with its own chain
    EXPECT_EQ(DrawnAt(12), Meshes({engine::Meshes::Get("capsule")->simpler.get(), cube}));
    body->mesh = engine::Meshes::Get("cube");  // no simpler version: drawn as it is
    EXPECT_EQ(DrawnAt(12), Meshes({cube, cube}));
    body->mesh = nullptr;
    EXPECT_EQ(DrawnAt(12), Meshes({cube}));

    body->mesh = engine::Meshes::Get("sphere");
    arm->SetEnabled(false);
    for (float d : {5.0f, 12.0f, 30.0f}) EXPECT_EQ(DrawnAt(d), Meshes({&sphere->Simplified(d < 10 ? 0 : d < 20 ? 1 : 2)})) << d;
    arm->SetEnabled(true);
    EXPECT_EQ(DrawnAt(5), Meshes({sphere, cube}));
}

TEST_F(LodGroupTest, ADisabledOrDestroyedGroupLeavesItsRenderersAsTheyAre) {
    DrawnAt(30);
    group->SetEnabled(false);
    EXPECT_EQ(DrawnAt(30), Meshes({sphere, cube}));
    group->SetEnabled(true);
    EXPECT_EQ(DrawnAt(30), Meshes({&sphere->Simplified(2)}));
    world.DestroyImmediate(group);
    EXPECT_EQ(DrawnAt(30), Meshes({sphere, cube}));
}

TEST_F(LodGroupTest, NothingOfAModelOutsideTheViewIsDrawnWithOrWithoutItsBounds) {
    EXPECT_TRUE(DrawnAt(-5).empty()) << "behind the camera";
    EXPECT_EQ(DrawnAt(0.5f).size(), 2u) << "the camera inside the bounds";
    // Without bounds the model is not judged whole, but each of its meshes still is.
    group->boundsRadius = 0.0f;
    EXPECT_TRUE(DrawnAt(-5).empty());
    EXPECT_EQ(DrawnAt(10).size(), 2u);
}

TEST_F(LodGroupTest, NoFrameDrawnNoChoice) {
    group->transform()->SetPosition(Vector3(0, 0, 30));
    Step(3);  // no window: the world steps without drawing
    EXPECT_EQ(group->currentLevel(), -1);
    EXPECT_EQ(body->DrawnMesh(1), sphere);
}

// Spheres against a camera at the origin looking along +z, 60 degrees high,
// square picture, clipping at 1 and 100.
struct SphereCase {
    const char* name;
    Vector3 center;
    float radius;
    bool touches;
};

TEST(ViewFrustumTest, SpheresInsideAcrossAndOutsideTheView) {
    engine::World world;
    auto* camera = world.CreateGameObject("camera")->AddComponent<engine::Camera>();
    camera->nearClipPlane = 1.0f;
    camera->farClipPlane = 100.0f;
    const engine::ViewFrustum view(camera->ProjectionMatrix(1.0f) * camera->ViewMatrix());
    // At 10 ahead the view spans tan(30 degrees) * 10 = 5.77 either side.
    const SphereCase cases[] = {
        {"ahead", {0, 0, 10}, 0.5f, true},
        {"behind", {0, 0, -3}, 0.5f, false},
        {"straddling the near plane", {0, 0, 0.8f}, 0.5f, true},
        {"past the right edge", {6.5f, 0, 10}, 0.5f, false},
        {"across the right edge", {6.0f, 0, 10}, 0.5f, true},
        {"below the bottom edge", {0, -6.5f, 10}, 0.5f, false},
        {"beyond the far plane", {0, 0, 101}, 0.5f, false},
        {"across the far plane", {0, 0, 100.3f}, 0.5f, true},
    };
    for (const SphereCase& c : cases) EXPECT_EQ(view.Touches(c.center, c.radius), c.touches) << c.name;
}

TEST(SimplerMeshesTest, RoundShapesChainToFewerVerticesAtTheSameVolumeAndFlatOnesHaveNone) {
    for (const char* name : {"sphere", "capsule", "cylinder", "cone"}) {
        const Mesh& fine = *engine::Meshes::Get(name);
        ASSERT_TRUE(fine.simpler) << name;
        ASSERT_TRUE(fine.simpler->simpler) << name;
        EXPECT_EQ(fine.simpler->simpler->simpler, nullptr) << name;
        EXPECT_LT(fine.simpler->vertexCount(), fine.vertexCount()) << name;
        EXPECT_LT(fine.Simplified(2).vertexCount(), fine.simpler->vertexCount()) << name;
        EXPECT_EQ(&fine.Simplified(5), &fine.Simplified(2)) << name;
        EXPECT_EQ(&fine.Simplified(0), &fine) << name;
        // Scaled to the fine volume: about as big on average, not shrunk inside it.
        const auto meanExtent = [](const Mesh& m) { return glm::dot(m.bounds().size(), Vector3(1.0f / 3.0f)); };
        for (const Mesh* coarse : {static_cast<const Mesh*>(fine.simpler.get()), &fine.Simplified(2)}) {
            const float ratio = meanExtent(*coarse) / meanExtent(fine);
            EXPECT_GT(ratio, 0.99f) << name << " " << coarse->vertexCount();
            EXPECT_LT(ratio, 1.12f) << name << " " << coarse->vertexCount();
        }
    }
    for (const char* name : {"cube", "plane", "quad"}) EXPECT_EQ(engine::Meshes::Get(name)->simpler, nullptr) << name;
}

}  // namespace
