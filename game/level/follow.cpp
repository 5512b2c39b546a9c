/*
 * Start looks up the tagged leader and sets the camera's view angle, then Update eases the camera
 * after that leader each frame.
 */
#include "game/level/follow.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

void Follow::Start() {
    if (engine::GameObject* leader = engine::World::Current().FindWithTag("MainPlayer")) lookAt = leader->transform();
    if (engine::Camera* camera = engine::Camera::main()) camera->fieldOfView = kFieldOfView;
}

void Follow::Update() {
    if (!lookAt || !startFollow) return;
    moveVector = lookAt->position();
    // A 0.02 s frame closes a tenth of the gap; from 0.2 s up the clamp stops it at the target,
    // not beyond.
    const float t = std::clamp(engine::Time::deltaTime * kCatchUp, 0.0f, 1.0f);
    const engine::Vector3 at = transform()->position();
    const float x = at.x + (moveVector.x - at.x) * t;
    const float z = at.z + (moveVector.z - kDistanceBehind - at.z) * t;
    transform()->SetPosition({x, kHeight, z});
}
