#include "game/crowd/control_move.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "game/crowd/movement.h"
#include "game/crowd/play_gate.h"

namespace {

constexpr float kTurnDegrees = 30.0f;
constexpr float kTurnSeconds = 0.1f;

}  // namespace

void CrowdTurn::Turn(Movement& crowd, float angle) {
    // The turn of a model that is gone reads as over (its tween went with
    // it), so it does no harm until swept out, once they pile up.
    if (running_.size() > 2 * crowd.listAddPlayer.size() + 64) {
        std::erase_if(running_, [](const auto& entry) { return !entry.second.model; });
    }
    for (const auto& entry : crowd.listAddPlayer) {
        engine::GameObject* figure = entry.get();
        if (!figure || figure->transform()->childCount() == 0) continue;
        engine::Transform* model = figure->transform()->GetChild(0);
        auto found = running_.find(model);
        // A model still turning to this side goes on: a tween first moves in
        // the frame after it starts, so one started anew every steered frame
        // would never move at all.
        if (found != running_.end() && found->second.angle == angle && found->second.toSide.IsActive()) continue;
        // Any other turn, or the way back, gives way to the new one.
        engine::Tween::Kill(*model);
        engine::Ref<engine::Transform> turned(model);
        engine::TweenHandle toSide = engine::Tween::Rotate(*model, engine::Vector3(0, angle, 0), kTurnSeconds).OnComplete([turned] {
            if (turned) engine::Tween::Rotate(*turned, engine::Vector3(0.0f), kTurnSeconds);
        });
        running_.insert_or_assign(model, Running{turned, toSide, angle});
    }
}

void TurnCrowd(Movement& crowd, float angle) { CrowdTurn().Turn(crowd, angle); }

void ControlMove::Start() {
    if (player) listPlayer = player->gameObject()->GetComponent<Movement>();
    if (tranLimitR) limitR = tranLimitR->position().x;
    if (tranLimitL) limitL = tranLimitL->position().x;
    if (player) targetMove = player->position();
}

bool ControlMove::SteeringBlocked() const {
    PlayGate* gate = PlayGate::current.get();
    if (gate && gate->CastlePhaseBegun()) return true;
    if (engine::Time::timeScale == 0.0f) return true;
    if (gate && gate->PanelOpen()) return true;
    return engine::Input::touchCount() == 0;
}

void ControlMove::Update() {
    engine::Transform* leader = player.get();
    if (!leader || SteeringBlocked()) return;
    touch = engine::Input::GetTouch(0);
    if (touch.phase != engine::TouchPhase::Stationary && touch.phase != engine::TouchPhase::Moved) return;
    engine::Log::Info("touchhhhh");

    const float dx = touch.deltaPosition.x;
    const float width = static_cast<float>(std::max(1, engine::Screen::width()));
    const engine::Vector3 position = leader->position();
    float angle = 0.0f;
    if (dx > 0.0f && position.x < limitR) {
        speed = std::min(minSpeed, normalSpeed * dx / width);
        targetMove = position + engine::Vector3(speed, 0, 0);
        targetMove.x = std::min(targetMove.x, limitR);
        angle = kTurnDegrees;
    } else if (dx < 0.0f && position.x > limitL) {
        speed = std::max(-minSpeed, normalSpeed * dx / width);
        targetMove = position + engine::Vector3(speed, 0, 0);
        targetMove.x = std::max(targetMove.x, limitL);
        angle = -kTurnDegrees;
    } else {
        return;
    }
    leader->SetPosition(position + (targetMove - position) * std::clamp(smoothMove, 0.0f, 1.0f));
    RotatePlayer(angle);
}

void ControlMove::RotatePlayer(float angle) {
    if (listPlayer) turns_.Turn(*listPlayer, angle);
}
