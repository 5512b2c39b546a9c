/*
 * A press tests the pointer's ray against the box once, and the result stays in dragging_ until
 * the button is up. While it is set, each frame moves the object, so a fast pointer that leaves
 * the box does not drop it.
 */
#include "game/crowd/mouse_drag1.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"

void MouseDrag1::Update() {
    if (engine::Input::GetMouseButtonDown(0)) dragging_ = PressedOnBox();
    // Cleared before the camera check, so a release counts even while there is no main camera.
    if (!engine::Input::GetMouseButton(0)) dragging_ = false;
    engine::Camera* camera = engine::Camera::main();
    if (!dragging_ || !camera) return;
    const engine::Vector3 mouse = engine::Input::mousePosition();
    transform()->SetPosition(camera->ScreenToWorldPoint(engine::Vector3(mouse.x, 0.0f, 0.0f)));
}

// Slab test of the pointer's ray against the box, in the box's own frame.
bool MouseDrag1::PressedOnBox() const {
    engine::Camera* camera = engine::Camera::main();
    auto* box = gameObject()->GetComponent<engine::BoxCollider>();
    if (!camera || !box) return false;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
    const engine::Vector3 origin = transform()->InverseTransformPoint(ray.origin) - box->center;
    const engine::Vector3 along = transform()->InverseTransformPoint(ray.origin + ray.direction) - box->center - origin;
    float nearest = 0.0f;
    float farthest = 1e30f;
    for (int axis = 0; axis < 3; ++axis) {
        const float half = box->size[axis] * 0.5f;
        // A ray parallel to these two faces never meets them, so it can hit only if it starts
        // between them; this also avoids dividing by almost zero.
        if (std::abs(along[axis]) < 1e-8f) {
            if (std::abs(origin[axis]) > half) return false;
            continue;
        }
        float t0 = (-half - origin[axis]) / along[axis];
        float t1 = (half - origin[axis]) / along[axis];
        if (t0 > t1) std::swap(t0, t1);
        // With half 1, origin -5 and along 1, this axis spans t 4 to 6. The box is hit when all
        // three spans overlap.
        nearest = std::max(nearest, t0);
        farthest = std::min(farthest, t1);
        if (nearest > farthest) return false;
    }
    return true;
}
