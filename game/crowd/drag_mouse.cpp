/*
 * Ends any tween on this transform before sliding it to twenty times pos.x, so 0.1 leads to x = 2;
 * turns go through TurnCrowd.
 */
#include "game/crowd/drag_mouse.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "game/crowd/control_move.h"
#include "game/crowd/movement.h"

void DragMouse::MoveX(engine::Vector3 pos) {
    engine::Tween::Kill(*transform());
    engine::Tween::MoveX(*transform(), pos.x * 20.0f, 0.7f);
}

void DragMouse::RotatePlayer(int angle) {
    if (Movement* crowd = gameObject()->GetComponent<Movement>()) TurnCrowd(*crowd, static_cast<float>(angle));
}
