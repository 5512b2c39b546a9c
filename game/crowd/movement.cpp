/*
 * Carries the crowd leader through a run: each physics step moves it forward while movingToTarget
 * is set, trigger contacts bring in groups and coins, and a collision with "Enemy" or "Enemy2"
 * ends the run. PlayGame and Stop change the flag together with the animators' "Character" value,
 * so motion and pose agree, and both are refused once the castle phase has begun. Recruit adds
 * figures to the shared listAddPlayer and LoseRun takes the leader out of it. Screens, sound and
 * saved data are reached through links that are tested before use.
 */
#include "game/crowd/movement.h"

#include <algorithm>
#include <string>

#include "common/pool_manager.h"
#include "common/saturating.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/tween/tween.h"
#include "game/crowd/attached_body.h"
#include "game/crowd/crowd_events.h"
#include "game/crowd/leader_screen.h"
#include "game/crowd/play_gate.h"
#include "store/game_data.h"
#include "store/time_play.h"
#include "ui/scene_ui.h"
#include "ui/sound_manager.h"

namespace {

void SetCharacter(const engine::Ref<engine::Animator>& animator, int value) {
    if (animator) animator->SetInteger("Character", value);
}

constexpr float kRatePromptDelay = 0.8f;
constexpr int kRatePromptPlay = 2;

}  // namespace

void Movement::Start() {
    SetCharacter(animator, 0);
    SceneUi::SetShown(retryUi, false);
    SceneUi::SetShown(nextUi, false);
    SceneUi::SetShown(inGameUi, true);
    transform()->SetRotation(engine::IdentityRotation());
}

void Movement::FixedUpdate() {
    if (!movingToTarget) return;
    // Scaling by the fixed step makes Speed a rate per second: with a step of 0.02 s the leader
    // covers 10 * 0.02 = 0.2 units per step.
    transform()->Translate(transform()->forward() * (engine::Time::fixedDeltaTime * static_cast<float>(Speed)));
}

// With no gate linked the answer is false, so play and stop still work.
bool Movement::CastleFightBegun() const { return PlayGate::current && PlayGate::current->CastlePhaseBegun(); }

void Movement::SetCrowdRunning(int character) {
    SetCharacter(animator, character);
    for (const auto& figure : listAddPlayer) {
        // Entries can be empty references, so each is tested before its animator is looked up.
        if (!figure) continue;
        if (auto* controller = figure->GetComponentInChildren<engine::Animator>()) {
            controller->SetInteger("Character", character);
        }
    }
}

void Movement::PlayGame() {
    if (CastleFightBegun()) return;
    if (LeaderScreen::current) LeaderScreen::current->ShowLevelTitle();
    SceneUi::SetShown(upgradeUi, false);
    movingToTarget = true;
    SetCrowdRunning(1);
    if (imgFinger) imgFinger->gameObject()->SetActive(false);
}

void Movement::Stop() {
    if (CastleFightBegun()) return;
    movingToTarget = false;
    SetCrowdRunning(0);
}

void Movement::Win() {
    // The same number is shown and paid out. Only coins and panels change here; movingToTarget
    // keeps its value.
    if (bonusValueText) bonusValueText->text = std::to_string(bonusValue);
    if (LeaderScreen::current) LeaderScreen::current->AddCoins(bonusValue);
    SceneUi::SetShown(nextUi, true);
    SceneUi::SetShown(inGameUi, false);
}

void Movement::Upgrate(int typeUp) {
    if (animator) animator->Play("Upgrate");
    if (typeUp == 2 && parUpShield) parUpShield->Play();
    if (typeUp == 1 && parUpSword) parUpSword->Play();
}

void Movement::ShowRateLose() {
    if (LeaderScreen::current) LeaderScreen::current->ShowRate();
}

void Movement::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = *other.gameObject();
    if (object.CompareTag("Player")) {
        Recruit(object);
    } else if (object.CompareTag("Coin")) {
        PickCoin(object);
    }
}

void Movement::Recruit(engine::GameObject& group) {
    group.transform()->SetParent(transform(), true);
    AttachedBody* body = group.GetComponent<AttachedBody>();
    if (body) body->ChangeMaterails();
    if (CrowdEvents::current) CrowdEvents::current->Vibrate();
    if (SoundManager::instance) SoundManager::instance->PlayConnect();
    // isAdd lets a group's figures into the list once, however often the group touches the
    // leader's trigger. The parenting, vibration and sound above are repeated on every contact.
    if (body && !body->isAdd) {
        for (const auto& figure : body->underMePPl) listAddPlayer.push_back(figure);
        body->isAdd = true;
    }
    SetCharacter(animator, 1);
}

void Movement::PickCoin(engine::GameObject& coin) {
    if (LeaderScreen::current) LeaderScreen::current->CollectCoins(1);
    if (coinFlight) coinFlight->Launch(coin.transform()->position());
    if (engine::GameObject* effectTemplate = parCoin.get()) {
        if (engine::GameObject* effect = GameCommon::PoolManager::Spawn(effectTemplate)) {
            // A pooled effect can still carry the scale and place of its last use, so both are set
            // on every spawn.
            effect->transform()->SetLocalScale(engine::Vector3(1.0f));
            effect->transform()->SetPosition(coin.transform()->position());
            // Owned by the effect itself, so the recycle still happens once the leader is gone.
            engine::Ref<engine::GameObject> spawned(effect);
            engine::Tween::DelayedCall(*effect, 1.0f, [spawned] {
                if (spawned) GameCommon::PoolManager::Recycle(spawned.get());
            });
        }
    }
    // Switched off only after the flight and the effect have read the coin's position.
    coin.SetActive(false);
    if (SoundManager::instance) SoundManager::instance->PlayCoin();
}

void Movement::RemoveLeader() {
    engine::GameObject* self = gameObject();
    std::erase_if(listAddPlayer, [self](const engine::Ref<engine::GameObject>& figure) { return figure == self; });
}

void Movement::LoseRun() {
    // Cleared directly because Stop returns early once the castle phase has begun, which would
    // leave the leader running.
    movingToTarget = false;
    RemoveLeader();
    SceneUi::SetShown(retryUi, true);
    SceneUi::SetShown(inGameUi, false);
    if (LeaderScreen::current) LeaderScreen::current->DelayShowRetry();
    if (TimePlay::instance && TimePlay::instance->time == kRatePromptPlay) {
        Invoke("ShowRateLose", kRatePromptDelay, [this] { ShowRateLose(); });
    }
    if (SoundManager::instance) SoundManager::instance->PlayLose();
}

void Movement::OnCollisionEnter(engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject();
    if (!other) return;
    if (other->CompareTag("Enemy")) {
        if (animator) animator->gameObject()->SetActive(false);
        LoseRun();
        // Clearing hasKey first means a second hit, or LevelDetail::Replay afterwards, takes no
        // further key: a store of 2 goes to 1 and stays there.
        if (hasKey) {
            hasKey = false;
            if (GameData::instance) GameData::instance->SetKey(GameCommon::SaturatingAdd(GameData::instance->GetKey(), -1));
        }
    }
    if (other->CompareTag("Enemy2")) {
        LoseRun();
    }
}
