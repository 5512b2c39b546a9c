/*
 * Checks how a camera converts between screen pixels and world space, when it picks up a new
 * screen size, and which camera counts as the main one. A size set on the input system reaches
 * Screen and the camera's aspect only once a frame is stepped, so a test that relies on a new size
 * steps first. Screen points carry the distance in front of the camera as z, and y grows upwards.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "tests/support/test_world.h"

using namespace engine;

namespace {

class CameraTest : public testing_support::TestWorld {
protected:
    Camera* MakeCamera(const Vector3& position, const Vector3& euler) {
        GameObject* object = world.CreateGameObject("Main Camera");
        object->SetTag("MainCamera");
        object->transform()->SetPosition(position);
        object->transform()->SetEulerAngles(euler);
        return object->AddComponent<Camera>();
    }
};

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

}  // namespace

TEST_F(CameraTest, ScreenPointsMapToTheViewAndBack) {
    world.GetSystem<InputSystem>().SetScreenSize(1000, 500);
    Step();
    ASSERT_EQ(Screen::width(), 1000);
    Camera* camera = MakeCamera({0, 6, -10}, {0, 0, 0});
    camera->fieldOfView = 90.0f;  // half height = distance

    ExpectNear(camera->ScreenToWorldPoint({500, 250, 4}), {0, 6, -6});
    // Top-right corner at distance 4: 4 up, 4 x aspect 2 right.
    ExpectNear(camera->ScreenToWorldPoint({1000, 500, 4}), {8, 10, -6});
    ExpectNear(camera->WorldToScreenPoint({8, 10, -6}), {1000, 500, 4});

    // The ray starts 0.3 ahead of the camera, at z -9.7, not at the camera itself. On the left
    // edge that is 0.3 x aspect 2 = 0.6 to the left.
    const Ray ray = camera->ScreenPointToRay({0, 250, 0});
    ExpectNear(ray.origin, {-0.6f, 6, -9.7f});
    // One unit ahead, the left edge lies 2 to the left. Going exactly the straight-line distance
    // must land there, which also needs a direction of unit length.
    ExpectNear(ray.GetPoint(glm::length(ray.origin - Vector3(-2, 6, -9))), {-2, 6, -9});
}

TEST_F(CameraTest, FollowsTheCameraTurnAndTheScreenShape) {
    Camera* camera = MakeCamera({0, 0, 0}, {0, 90, 0});  // looking along +x
    // The middle of the 540 x 960 screen that applies before a size is set, so the point lies
    // straight ahead whatever the field of view.
    ExpectNear(camera->ScreenToWorldPoint({270, 480, 3}), {3, 0, 0});
    EXPECT_FLOAT_EQ(camera->aspect(), 540.0f / 960.0f);

    world.GetSystem<InputSystem>().SetScreenSize(960, 540);
    EXPECT_FLOAT_EQ(camera->aspect(), 540.0f / 960.0f) << "a new size shows from the next frame";
    Step();
    EXPECT_FLOAT_EQ(camera->aspect(), 960.0f / 540.0f);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    // Enabled but untagged, so it must not count as the main camera.
    world.CreateGameObject("Other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(Camera::main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}
