// The steering companions interface events and trap scenes use: DragMouse,
// MouseDrag1 and the TrapChangeParent marker.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/input_system.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/serialize/data_system.h"
#include "engine/serialize/type_registry.h"
#include "game/crowd/drag_mouse.h"
#include "game/crowd/mouse_drag1.h"
#include "game/crowd/trap_change_parent.h"
#include "tests/crowd/crowd_fixture.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Every test starts on a built level, because SetUp runs BuildLevel before the body. That is why
// leader() can be used straight away.
class CompanionsTest : public CrowdFixture {
protected:
    void SetUp() override { BuildLevel(); }

    // Hides the base fixture's data(), which returns the GameData store. In these tests the name
    // means the engine system that loads templates and holds the type registry.
    engine::DataSystem& data() { return world.GetSystem<engine::DataSystem>(); }
};

TEST_F(CompanionsTest, SceneFilesNameEveryCompanion) {
    const char* text = R"({"name": "Trap", "components": {"TrapChangeParent": {}, "DragMouse": {}, "MouseDrag1": {}}})";
    engine::GameObject* trap = data().LoadTemplateText("Trap", text, "trap.json");
    ASSERT_NE(trap, nullptr);
    EXPECT_NE(trap->GetComponent<TrapChangeParent>(), nullptr);
    EXPECT_NE(trap->GetComponent<DragMouse>(), nullptr);
    EXPECT_NE(trap->GetComponent<MouseDrag1>(), nullptr);
    // Loading may still give an object when something in the text went wrong, so the log must also
    // hold no Error line.
    for (const auto& line : log().lines) EXPECT_NE(line.kind, engine::LogKind::Error) << line.text;
}

TEST_F(CompanionsTest, DragMouseMoveXReplacesTheRunningSlideWithOneToTwentyTimesX) {
    engine::GameObject* object = world.CreateGameObject("Slider");
    auto* drag = object->AddComponent<DragMouse>();
    drag->MoveX(Vector3(5, 0, 0));
    RunFor(0.2f);
    // The first slide heads for 5 x 20 = 100, so this point lies well beyond the second target of
    // 2. That makes a turn back visible.
    const float halfway = object->transform()->position().x;
    ASSERT_GT(halfway, 0.0f);
    // The second call stops the first slide (to 100) where it is and heads for 0.1 x 20.
    drag->MoveX(Vector3(0.1f, 0, 0));
    RunFor(0.35f);
    EXPECT_LT(object->transform()->position().x, halfway);
    RunFor(0.4f);
    EXPECT_NEAR(object->transform()->position().x, 2.0f, 1e-4f);
    // An extra second at rest: if the first slide were still alive, it would pull the object away
    // from 2 towards 100.
    RunFor(1.0f);
    EXPECT_NEAR(object->transform()->position().x, 2.0f, 1e-4f);
}

TEST_F(CompanionsTest, DragMouseRotatePlayerTurnsTheCrowdOnItsObjectAndBack) {
    auto* drag = leader().gameObject()->AddComponent<DragMouse>();
    // Called by name, as a button's click event does.
    ASSERT_TRUE(data().registry()->Call(*drag, "RotatePlayer", 40));
    // The turn is applied to the leader's first child, not to the leader's own transform.
    engine::Transform* model = leader().transform()->GetChild(0);
    RunFor(0.1f);
    EXPECT_NEAR(model->eulerAngles().y, 40.0f, 1.0f);
    RunFor(0.15f);
    // Wraps the angle into -180..180 before comparing with 0. A model that ends at 359.8 gives
    // 539.8, then 179.8 after fmod, then -0.2, which is within 0.5. The raw angle would fail.
    EXPECT_NEAR(std::fmod(model->eulerAngles().y + 180.0f, 360.0f) - 180.0f, 0.0f, 0.5f);
}

TEST_F(CompanionsTest, MouseDrag1HoldsItsObjectAtTheCameraPointWhileAPressThatBeganOnItLasts) {
    engine::GameObject* eye = world.CreateGameObject("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform()->SetPosition(Vector3(0, 5, -10));
    eye->AddComponent<engine::Camera>();
    // Each case gets a fresh 2 x 2 x 2 box at (0, 5, 0), ten units from the camera and level with
    // it.
    auto place = [this](const char* name) {
        engine::GameObject* box = world.CreateGameObject(name);
        box->transform()->SetPosition(Vector3(0, 5, 0));
        box->AddComponent<engine::BoxCollider>()->size = Vector3(2, 2, 2);
        box->AddComponent<MouseDrag1>();
        return box;
    };
    engine::InputSystem& input = world.GetSystem<engine::InputSystem>();
    const Vector2 centre(input.screenWidth() / 2.0f, input.screenHeight() / 2.0f);
    const Vector2 corner(5.0f, 5.0f);

    struct Case {
        const char* what;
        Vector2 press;
        Vector3 held;
    };
    // Depth 0 is the camera's own place: a dragged object sits there whatever the pointer's x.
    const Case cases[] = {
        {"press on the box", centre, Vector3(0, 5, -10)},
        {"press beside the box", corner, Vector3(0, 5, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* box = place(c.what);
        Step();
        input.InjectMouse(c.press, engine::InputSystem::kLeftButton);
        Step();
        // The pointer moves 120 pixels with the button still down. The expected x stays 0, so the
        // shift must not show in the position.
        input.InjectMouse(c.press + Vector2(120.0f, 0.0f), engine::InputSystem::kLeftButton);
        Step();
        const Vector3 at = box->transform()->position();
        EXPECT_NEAR(at.x, c.held.x, 1e-3f);
        EXPECT_NEAR(at.y, c.held.y, 1e-3f);
        EXPECT_NEAR(at.z, c.held.z, 1e-3f);
        input.InjectMouse(c.press, 0);
        Step();
        // The button mask is now 0. A drag that outlived the release would pull the box back to z
        // -10 in the next step.
        box->transform()->SetPosition(Vector3(0, 5, 0));
        Step();
        EXPECT_NEAR(box->transform()->position().z, 0.0f, 1e-3f) << "released: the object stays where it is put";
        world.DestroyImmediate(box);
    }
}

}  // namespace
