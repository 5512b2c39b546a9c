/*
 * Builds small scenes and checks the batches and instances that RenderSystem puts in a RenderQueue
 * for one camera. A test adds objects through Renderer, changes them as needed, then calls Build,
 * which fills the fixture's queue. A batch names a mesh, a sub-mesh and a range of the instance
 * list, and the instances carry the model matrix and colour. The tests follow that range to learn
 * what is drawn and in which order: small opaque surfaces, then large ones, then see-through ones.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/assets.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_pose.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/test_world.h"

namespace {

using engine::Color;
using engine::Material;
using engine::MeshRenderer;
using engine::Vector3;

// What the renderer would draw, worked out without any GL.
class RenderQueueTest : public testing_support::TestWorld {
protected:
    // The camera keeps its default place at the origin, looking along +z, so an object's z is its
    // distance ahead unless a test moves the camera.
    RenderQueueTest() {
        engine::GameObject* eye = world.CreateGameObject("camera");
        camera = eye->AddComponent<engine::Camera>();
    }

    // Adds a new object with one renderer and returns the renderer, so a test can still swap its
    // mesh, scale it or disable it before Build. The material list may be empty.
    MeshRenderer* Renderer(const char* mesh, std::vector<std::shared_ptr<Material>> materials, Vector3 at = {}) {
        engine::GameObject* o = world.CreateGameObject("thing");
        o->transform()->SetPosition(at);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = engine::Meshes::Get(mesh);
        r->materials = std::move(materials);
        return r;
    }

    // Refills the one queue member, so references taken from an earlier call show the new
    // contents. Changes to the scene are seen only after another call.
    const engine::RenderQueue& Build() {
        world.GetSystem<engine::RenderSystem>().BuildQueue(*camera, queue);
        return queue;
    }

    engine::Camera* camera;
    engine::RenderQueue queue;
    std::shared_ptr<Material> red = std::make_shared<Material>("Red", Color{1, 0, 0, 1});
    std::shared_ptr<Material> blue = std::make_shared<Material>("Blue", Color{0, 0, 1, 1});
};

TEST_F(RenderQueueTest, ObjectsThatDifferOnlyInColourShareOneBatchPerMesh) {
    for (int i = 0; i < 200; ++i) Renderer("cube", {red}, Vector3(0, 0, 5.0f + static_cast<float>(i)));
    for (int i = 0; i < 50; ++i) Renderer("cube", {blue});
    for (int i = 0; i < 30; ++i) Renderer("sphere", {red});
    Renderer("sphere", {});  // no material: drawn with the default one
    // The same red as the plain cubes, so only the texture can keep this one out of their batch.
    // The unlit cube below does the same for the shader.
    auto textured = std::make_shared<Material>("Textured", Color{1, 0, 0, 1});
    textured->mainTexture = std::make_shared<engine::Texture>("dots", 1, 1, std::vector<std::uint8_t>{255, 255, 255, 255});
    Renderer("cube", {textured});
    Renderer("cube", {std::make_shared<Material>("Flat", Color{1, 0, 0, 1}, engine::MaterialShader::Unlit)});

    const auto& batches = Build().batches();
    // Cubes, spheres, and a batch each for the textured and the unlit cube.
    ASSERT_EQ(batches.size(), 4u);
    const auto& instances = queue.instances();
    // 200 + 50 cubes, 30 + 1 spheres, and the two odd cubes: 283.
    EXPECT_EQ(instances.size(), 283u);
    const auto& cubes = *std::find_if(batches.begin(), batches.end(), [](const auto& b) { return b.instanceCount == 250; });
    // The batch colour stays white because red and blue cubes share the batch; their own colours
    // are in the instances.
    EXPECT_EQ(cubes.color, glm::vec4(1.0f));
    int blues = 0;
    for (int i = cubes.firstInstance; i < cubes.firstInstance + cubes.instanceCount; ++i) {
        blues += instances[static_cast<std::size_t>(i)].color == glm::vec4(0, 0, 1, 1);
    }
    EXPECT_EQ(blues, 50);
    // Nearest groups first, and within a group nearest first.
    EXPECT_EQ(&batches[0], &cubes);
    // The 50 blue cubes at z = 0 come first, then the red ones from z = 5 up, so instance 60 is
    // the eleventh red cube, at z = 15.
    EXPECT_LE(instances[static_cast<std::size_t>(cubes.firstInstance)].model[3].z,
              instances[static_cast<std::size_t>(cubes.firstInstance + 60)].model[3].z);
}

TEST_F(RenderQueueTest, OnlyLiveEnabledRenderersOnActiveObjectsAreDrawn) {
    MeshRenderer* shown = Renderer("cube", {red});
    MeshRenderer* disabled = Renderer("cube", {red});
    MeshRenderer* hidden = Renderer("cube", {red});
    MeshRenderer* destroyed = Renderer("cube", {red});
    // A renderer without a mesh adds nothing to the queue.
    Renderer("cube", {red})->mesh.reset();
    disabled->SetEnabled(false);
    hidden->gameObject()->SetActive(false);
    world.DestroyImmediate(destroyed->gameObject());
    ASSERT_EQ(Build().batches().size(), 1u);
    EXPECT_EQ(queue.batches()[0].instanceCount, 1);

    // The two swap roles: the count stays 1, but the cube drawn is now the one that was hidden.
    // This shows that a deactivated object comes back when it is made active again.
    shown->SetEnabled(false);
    hidden->gameObject()->SetActive(true);
    EXPECT_EQ(Build().batches()[0].instanceCount, 1);
    EXPECT_EQ(Build().instances()[0].model, glm::mat4(1.0f));
}

TEST_F(RenderQueueTest, MaterialListsCoverSubMeshesAndExtraMaterialsDrawAgain) {
    auto twoParts = std::make_shared<engine::Mesh>("two");
    const auto& cube = *engine::Meshes::Get("cube");
    std::vector<std::uint32_t> indices = cube.indices();
    // Two ranges, as first index and count, split the cube's indices in half: 0 to 17 take the
    // first material, 18 to 35 the second.
    twoParts->SetGeometry(cube.vertices(), indices, {{0, 18}, {18, 18}});
    MeshRenderer* r = Renderer("cube", {red, blue});
    r->mesh = twoParts;
    Renderer("cube", {red, blue});  // one sub-mesh, two materials: drawn twice

    struct Seen {
        int subMesh;
        glm::vec4 color;
    };
    // The sub-mesh is kept in the batch and the colour in the instance, so they are paired up
    // here, one entry per draw. The checks then hold however the draws are grouped.
    std::vector<Seen> seen;
    for (const auto& b : Build().batches()) {
        for (int i = b.firstInstance; i < b.firstInstance + b.instanceCount; ++i) {
            seen.push_back({b.subMesh, queue.instances()[static_cast<std::size_t>(i)].color});
        }
    }
    ASSERT_EQ(seen.size(), 4u);
    int redCount = 0;
    for (const Seen& s : seen) redCount += s.color.r > 0.5f;
    EXPECT_EQ(redCount, 2);
    // Only the blue half of the split mesh is sub-mesh 1. The plain cube's second material draws
    // its single sub-mesh again instead of asking for one it does not have.
    EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](const Seen& s) { return s.subMesh == 1; }), 1);
}

// A road under a crowd starts nearer the eye than anyone on it, yet most of
// it lies behind them: large surfaces go after the small ones, in batches of
// their own, so the depth test spares the road's pixels the crowd covers.
TEST_F(RenderQueueTest, LargeOpaqueSurfacesComeAfterSmallOnesNearestFirst) {
    // Created before the nearer road, so the order expected below must come from distance and not
    // from the order of creation.
    MeshRenderer* far = Renderer("cube", {red}, Vector3(0, -1, 40));
    far->transform()->SetLocalScale(Vector3(8, 0.5f, 20));
    MeshRenderer* road = Renderer("cube", {red}, Vector3(0, -1, 12));
    road->transform()->SetLocalScale(Vector3(8, 0.5f, 20));
    Renderer("cube", {blue}, Vector3(0, 0, 30));
    Renderer("sphere", {blue}, Vector3(0, 0, 25));
    Renderer("cube", {std::make_shared<Material>("Glass", Color{1, 1, 1, 0.5f})}, Vector3(0, 0, 8));

    const auto& batches = Build().batches();
    ASSERT_EQ(batches.size(), 4u);
    // The last column of a model matrix is the object's position, so this reads the depth of a
    // batch's i-th instance.
    const auto z = [&](const engine::DrawBatch& b, int i) { return queue.instances()[b.firstInstance + i].model[3].z; };
    EXPECT_EQ(batches[0].mesh->name, "sphere");
    EXPECT_EQ(z(batches[1], 0), 30.0f);
    // Both roads share a batch, 12 before 40. The blue cube has the same mesh but stays out of it
    // because it is small, and colour alone would not have parted them.
    ASSERT_EQ(batches[2].instanceCount, 2);
    EXPECT_EQ(z(batches[2], 0), 12.0f);
    EXPECT_EQ(z(batches[2], 1), 40.0f);
    // The glass is nearest of all at z = 8 and still goes last.
    EXPECT_TRUE(batches[3].blended);
}

TEST_F(RenderQueueTest, SeeThroughSurfacesComeLastFarthestFirst) {
    auto glass = std::make_shared<Material>("Glass", Color{1, 1, 1, 0.5f});
    Renderer("cube", {glass}, Vector3(0, 0, 5));
    Renderer("cube", {red}, Vector3(0, 0, 7));
    Renderer("cube", {glass}, Vector3(0, 0, 20));
    engine::GameObject* s = world.CreateGameObject("sprite");
    s->transform()->SetPosition(Vector3(0, 0, 10));
    s->AddComponent<engine::SpriteRenderer>()->SetColor({0, 1, 0, 0.25f});

    const auto& batches = Build().batches();
    // The two glass cubes share mesh and material but get a batch each: the sprite at 10 must be
    // drawn between those at 20 and 5.
    ASSERT_EQ(batches.size(), 4u);
    EXPECT_FALSE(batches[0].blended);
    std::vector<float> depths;
    for (std::size_t i = 1; i < batches.size(); ++i) {
        EXPECT_TRUE(batches[i].blended);
        depths.push_back(queue.instances()[batches[i].firstInstance].model[3].z);
    }
    EXPECT_EQ(depths, (std::vector<float>{20, 10, 5}));
    EXPECT_FLOAT_EQ(queue.instances()[batches[2].firstInstance].color.a, 0.25f);  // the sprite's alpha
}

TEST_F(RenderQueueTest, PosesBendWhatIsDrawnButNotTheTransformsTheGameSees) {
    camera->transform()->SetPosition(Vector3(0, 1, -10));  // the figure in full view
    engine::GameObject* figure = world.CreateGameObject("figure");
    auto* pose = figure->AddComponent<engine::ProceduralPose>();
    engine::GameObject* arm = world.CreateGameObject("armR", figure->transform());
    arm->transform()->SetLocalPosition(Vector3(0.3f, 1.2f, 0));
    MeshRenderer* hand = Renderer("cube", {red});
    hand->transform()->SetParent(arm->transform(), false);
    // Set after parenting, so it counts from the arm's joint: the hand rests at height 1.2 - 0.5 =
    // 0.7.
    hand->transform()->SetLocalPosition(Vector3(0, -0.5f, 0));
    pose->rightArm = arm->transform();

    // Builds the queue again on each call, so it sees the pose as just set. The hand is the only
    // mesh here, hence instance 0; if nothing is drawn, NAN makes the comparisons fail instead of
    // reading an empty list.
    const auto handAt = [&] {
        const auto& drawn = Build().instances();
        return drawn.empty() ? Vector3(NAN) : Vector3(drawn[0].model[3]);
    };
    const Vector3 rest = handAt();
    EXPECT_NEAR(glm::length(rest - Vector3(0.3f, 0.7f, 0)), 0.0f, 1e-5f);

    pose->state = engine::PoseState::Attack;
    pose->normalizedTime = 0.3f;  // sword arm wound up over the head
    const Vector3 raised = handAt();
    // Turning about the joint at 1.2 with a reach of 0.5 gives 1.7 at most, so 1.6 asks for an arm
    // almost straight up.
    EXPECT_GT(raised.y, 1.6f);
    // The transform still reports the rest height: the pose goes into the drawn matrices only.
    EXPECT_NEAR(hand->transform()->position().y, 0.7f, 1e-5f);

    pose->state = engine::PoseState::Fall;
    pose->normalizedTime = 1.0f;  // lying flat, face down towards +z
    EXPECT_LT(handAt().y, 0.35f);
    EXPECT_GT(handAt().z, 0.3f);
}

TEST_F(RenderQueueTest, MeshesWhollyOutsideTheViewAreLeftOut) {
    // Looking along +z from the origin: at 10 ahead the view's left edge is at x = -5.77.
    const struct {
        Vector3 at;
        bool shown;
    } cases[] = {{{0, 0, 10}, true},   {{-6, 0, 10}, true},    {{0, 0, -10}, false},
                 {{-9, 0, 10}, false}, {{0, 40, 10}, false}, {{0, 0, 1200}, false}};
    // The cube at x = -6 has its centre outside the edge but reaches into the view, so it must be
    // kept; at -9 it lies wholly outside.
    for (const auto& c : cases) Renderer("cube", {red}, c.at);
    // The 1.0f asks for a square picture, as wide as it is high, which puts the side edge at
    // tan(30 degrees) * 10 = 5.77.
    world.GetSystem<engine::RenderSystem>().BuildQueue(*camera, queue, 1.0f);
    std::vector<Vector3> shown;
    for (const auto& instance : queue.instances()) shown.emplace_back(instance.model[3]);
    for (const auto& c : cases) {
        // No two cases share a position, so the position tells which cube was drawn, and a count
        // of 1 also rules out drawing it twice.
        EXPECT_EQ(std::count(shown.begin(), shown.end(), c.at), c.shown ? 1 : 0)
            << c.at.x << ", " << c.at.y << ", " << c.at.z;
    }
}

}  // namespace
