/*
 * Pins down the rotation conventions and hierarchy maths of transforms: Euler order and read-back
 * range, world against local placement, re-parenting and LookAt. The Euler tests call the
 * conversion functions directly, while the TransformTest cases build small parent and child trees
 * in a test world and read both kinds of value back after the setters. Vectors are compared per
 * component with a tolerance, because the results pass through float trigonometry.
 */
#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "tests/support/test_world.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Same rotation, whatever the angles: compare what the rotation does to axes.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
    // Two axes are enough: where a rotation sends x and y also fixes where z goes. Comparing
    // vectors also treats q and -q as equal, which they are as rotations.
    ExpectNear(a * Vector3(1, 0, 0), b * Vector3(1, 0, 0));
    ExpectNear(a * Vector3(0, 1, 0), b * Vector3(0, 1, 0));
}

using TransformTest = testing_support::TestWorld;

}  // namespace

TEST(EulerTest, AppliesZThenXThenY) {
    // Z 90 turns +x to +y; then X 90 turns +y to +z; then Y 90 turns +z to +x.
    ExpectNear(EulerToQuaternion({90, 90, 90}) * Vector3(1, 0, 0), {1, 0, 0});
    ExpectNear(EulerToQuaternion({0, 90, 0}) * Vector3(0, 0, 1), {1, 0, 0});
    ExpectNear(EulerToQuaternion({0, 0, 90}) * Vector3(1, 0, 0), {0, 1, 0});
}

TEST(EulerTest, RoundTripsAwkwardAnglesIntoZeroTo360) {
    struct Case {
        Vector3 in;
        Vector3 expected;
    };
    // The expected values can be worked out by hand. X 100 is past the pole, so it reads back as
    // 180 - 100 = 80 with Y and Z turned by 180. At X 90 the Y and Z turns share one axis and only
    // their difference survives, 30 - 20 = 10; at X -90 it is their sum, 30 + 20 = 50.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{-90, 0, 0}, {270, 0, 0}},
        {{0, -45, 0}, {0, 315, 0}},
        {{10, 370, -10}, {10, 10, 350}},
        {{30, 45, 60}, {30, 45, 60}},
        {{0, 180, 0}, {0, 180, 0}},
        {{0, 0, 359.5f}, {0, 0, 359.5f}},
        // Past the pole the same rotation reads back with X in range.
        {{100, 0, 0}, {80, 180, 180}},
        // Gimbal edges: the whole turn about the vertical lands in Y.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        const Vector3 out = QuaternionToEuler(EulerToQuaternion(c.in));
        // The tolerance is in degrees here, wider than the default that serves for unit vectors.
        ExpectNear(out, c.expected, 0.05f);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(out[axis], 0.0f);
            EXPECT_LT(out[axis], 360.0f);
        }
        ExpectSameRotation(EulerToQuaternion(out), EulerToQuaternion(c.in));
    }
}

TEST(EulerTest, TinyNegativeAngleNormalisesBelow360) {
    // In float, 360 - 1e-6 rounds to exactly 360, so simply adding a full turn would break the
    // half-open range.
    EXPECT_LT(NormalizeAngle(-1e-6f), 360.0f);
    EXPECT_EQ(NormalizeAngle(720.0f), 0.0f);
}

TEST_F(TransformTest, ChildFollowsParentPlacement) {
    GameObject* parent = world.CreateGameObject("P");
    GameObject* child = world.CreateGameObject("C", parent->transform());
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    child->transform()->SetLocalPosition({0, 0, 1});
    // The local offset of 1 along z doubles to 2 under the parent's scale, and the 90 degree turn
    // about Y sends +z to +x, giving 10 + 2 = 12.
    ExpectNear(child->transform()->position(), {12, 0, 0});
    ExpectNear(child->transform()->eulerAngles(), {0, 90, 0});
    child->transform()->SetPosition({10, 0, 4});
    // The world offset from the parent is {0, 0, 4}. Undoing the turn gives {-4, 0, 0}, and
    // dividing by the scale of 2 gives {-2, 0, 0}.
    ExpectNear(child->transform()->localPosition(), {-2, 0, 0});
    ExpectNear(child->transform()->lossyScale(), {2, 2, 2});
}

TEST_F(TransformTest, SetParentKeepsOrKeepsNotTheWorldPlacement) {
    GameObject* parent = world.CreateGameObject("P");
    parent->transform()->SetPosition({5, 0, 0});
    parent->transform()->SetEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({2, 1, 1});

    GameObject* kept = world.CreateGameObject("Kept");
    kept->transform()->SetPosition({1, 2, 3});
    // The parent is moved, turned and unevenly scaled, so keeping the world placement takes new
    // local values for position, rotation and scale.
    kept->transform()->SetParent(parent->transform(), true);
    ExpectNear(kept->transform()->position(), {1, 2, 3});
    ExpectNear(kept->transform()->eulerAngles(), {0, 0, 0});
    ExpectNear(kept->transform()->lossyScale(), {1, 1, 1});

    GameObject* local = world.CreateGameObject("Local");
    local->transform()->SetPosition({1, 0, 0});
    local->transform()->SetParent(parent->transform(), false);
    ExpectNear(local->transform()->localPosition(), {1, 0, 0});
    // The untouched local x of 1 is scaled to 2, the turn sends +x to -z, and the parent's
    // position is added: {5, 0, -2}.
    ExpectNear(local->transform()->position(), {5, 0, -2});
}

TEST_F(TransformTest, RefusesToParentUnderItsOwnChild) {
    GameObject* a = world.CreateGameObject("A");
    GameObject* b = world.CreateGameObject("B", a->transform());
    // Accepting this would close a loop between A and B. The refusal returns false and leaves both
    // parent links as they were.
    EXPECT_FALSE(a->transform()->SetParent(b->transform()));
    EXPECT_EQ(b->transform()->parent(), a->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    struct Counter : Component {
        int disables = 0;
        void OnDisable() override { ++disables; }
    };
    GameObject* hidden = world.CreateGameObject("Hidden");
    hidden->SetActive(false);
    GameObject* o = world.CreateGameObject("O");
    auto* c = o->AddComponent<Counter>();
    o->transform()->SetParent(hidden->transform());
    EXPECT_FALSE(o->activeInHierarchy());
    // The object's own active flag was never cleared; losing an active ancestor is enough to call
    // OnDisable, and it must happen once only.
    EXPECT_EQ(c->disables, 1);
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    GameObject* o = world.CreateGameObject("O");
    o->transform()->SetPosition({1, 0, 1});
    o->transform()->LookAt({1, 0, 5});
    ExpectNear(o->transform()->forward(), {0, 0, 1});
    o->transform()->LookAt({5, 0, 1});
    ExpectNear(o->transform()->forward(), {1, 0, 0});
    ExpectNear(o->transform()->eulerAngles(), {0, 90, 0});
}
