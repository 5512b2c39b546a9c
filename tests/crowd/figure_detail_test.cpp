#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/render/assets.h"
#include "engine/render/camera.h"
#include "engine/render/lod_group.h"
#include "engine/render/render_system.h"
#include "game/crowd/skin.h"
#include "tests/crowd/crowd_fixture.h"

namespace {

using engine::Mesh;
using engine::Vector3;

// Copies of the shipped "Figure" template in front of a camera at the origin
// looking along +z, drawn as the game's renderer would lay the frame out.
class FigureDetailTest : public CrowdFixture {
protected:
    FigureDetailTest() { camera = world.CreateGameObject("camera")->AddComponent<engine::Camera>(); }

    // How many instances of each mesh a frame draws.
    std::map<const Mesh*, int> Drawn() {
        world.GetSystem<engine::RenderSystem>().BuildQueue(*camera, queue);
        std::map<const Mesh*, int> drawn;
        for (const engine::DrawBatch& b : queue.batches()) drawn[b.mesh] += b.instanceCount;
        return drawn;
    }

    static const Mesh* Shape(const char* name, int steps) { return &engine::Meshes::Get(name)->Simplified(steps); }

    engine::Camera* camera;
    engine::RenderQueue queue;
};

struct Band {
    float ahead;
    int simplify;
    int arms;
};

TEST_F(FigureDetailTest, TheCrowdNearTheCameraKeepsFullDetailAndFarFiguresGetSimplerThenArmless) {
    // The game's camera is about 13 from the leader: the crowd round it stays whole.
    const Band bands[] = {{12, 0, 2}, {30, 1, 2}, {80, 2, 2}, {200, 2, 0}};
    for (const Band& band : bands) {
        engine::GameObject* figure = Place("Figure", Vector3(0, 0, band.ahead));
        const std::map<const Mesh*, int> expected = {
            {Shape("capsule", band.simplify), 1}, {Shape("sphere", band.simplify), 1}, {Shape("cube", 0), 2 + band.arms}};
        EXPECT_EQ(Drawn(), expected) << band.ahead << " ahead";
        world.DestroyImmediate(figure);
    }
    Place("Figure", Vector3(0, 0, -4));
    EXPECT_TRUE(Drawn().empty()) << "behind the camera";
}

TEST_F(FigureDetailTest, EveryFigureOfAShippedGroupHidesItsOwnArms) {
    Place("Group8", Vector3(0, 0, 200));
    EXPECT_EQ(Drawn(), (std::map<const Mesh*, int>{{Shape("capsule", 2), 8}, {Shape("sphere", 2), 8}, {Shape("cube", 0), 16}}));
}

TEST_F(FigureDetailTest, EachCopyChoosesForItsOwnPartsAndASkinIsSimplifiedLikeTheBody) {
    Place("Figure", Vector3(-2, 0, 12));
    engine::GameObject* far = Place("Figure", Vector3(2, 0, 30));
    EXPECT_EQ(Drawn(), (std::map<const Mesh*, int>{{Shape("capsule", 0), 1}, {Shape("sphere", 0), 1},
                                                   {Shape("capsule", 1), 1}, {Shape("sphere", 1), 1},
                                                   {Shape("cube", 0), 8}}));
    // Skin 3 dresses the body in a cylinder.
    far->GetComponent<Skin>()->SetSkin(3);
    const std::map<const Mesh*, int> drawn = Drawn();
    EXPECT_EQ(drawn.count(Shape("capsule", 1)), 0u);
    EXPECT_EQ(drawn.at(Shape("cylinder", 1)), 1);
    EXPECT_EQ(far->GetComponent<Skin>()->skin->mesh, engine::Meshes::Get("cylinder"))
        << "the renderer keeps the skin's own mesh";
}

}  // namespace
