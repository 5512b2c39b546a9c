/*
 * Runs the boss's side of the castle fight. A crowd figure entering his trigger starts his attack
 * and a Fight routine of its own, which trades blows through MinusHeal until the figure is gone or
 * inactive. MinusHeal takes health from both sides and settles the end: the boss at 0 goes through
 * DeathRoutine, and the last figure's fall leads to Defeat, both reporting to
 * CastleFight::current. The bomb throws and fire showers run alongside and take no health here;
 * the later ones are started from outside and stop once isWin is set.
 */
#include "game/battle/defender.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "game/battle/castle_fight.h"
#include "game/battle/skin_boss.h"
#include "game/crowd/crowd_events.h"
#include "game/crowd/die.h"
#include "ui/sound_manager.h"

namespace {

constexpr float kStrikeStep = 0.5f;
constexpr float kTurnToFigure = 0.1f;
constexpr float kTurnAway = 0.5f;
constexpr float kDeathPause = 0.3f;
constexpr float kBombHold = 0.4f;
constexpr float kBombRelease = 0.1f;
constexpr float kBombJumpHeight = 4.0f;
constexpr float kBombFlight = 0.5f;
constexpr float kBombBlastScale = 2.0f;
constexpr float kBombGone = 0.3f;
constexpr int kFires = 10;
constexpr float kFireGap = 0.01f;
constexpr float kFireHeight = 4.0f;
constexpr float kFireFall = 2.0f;
constexpr float kCircleLinger = 2.0f;
constexpr float kCombatY = -2.51f;

SoundManager* Sound() { return SoundManager::instance.get(); }

void Trigger(const engine::Ref<engine::Animator>& animator, const char* name) {
    if (animator) animator->SetTrigger(name);
}

engine::GameObject* Spawn(const engine::Ref<engine::GameObject>& effect, const engine::Vector3& at) {
    if (!effect) return nullptr;
    return engine::Instantiate(*effect, at, effect->transform()->rotation());
}

// A fire lands at one of four columns round the fire area's centre.
float FireColumn() { return static_cast<float>(engine::Random::Range(-2, 2)); }

}  // namespace

void Defender::Start() {
    if (CastleFight* fight = CastleFight::current.get()) heal = fight->BossHealth();
    if (animator) animator->SetInteger("Enemy", 0);
    if (txtHeal) txtHeal->text = std::to_string(heal);
    // Keeps the full health as the divisor for the health bar while heal goes down.
    healTmp = heal;
    if (auto* skin = gameObject()->GetComponentInChildren<SkinBoss>(true)) {
        rightHand = skin->rightHand;
        leftHand = skin->leftHand;
    }
}

void Defender::OnTriggerEnter(engine::Collider& other) {
    if (heal <= 0) return;
    engine::GameObject* figure = other.gameObject();
    if (!figure->CompareTag("IndividualPlayer") && !figure->CompareTag("MainPlayer")) return;
    if (animator) animator->SetInteger("Character", 1);
    // Bombs and fire start only on the first contact, because both starters return once `attack`
    // is set below; it must therefore be set after them. The plain strike is triggered again on
    // each contact.
    if (bomMan) {
        StartThrowBoom();
    } else if (lightMan) {
        StartLight();
    } else {
        StartAttack();
    }
    ++indexMinus;
    engine::StartRoutine(*this, Fight(engine::Ref<engine::GameObject>(figure), indexMinus));
    attack = true;
}

engine::Routine Defender::Fight(engine::Ref<engine::GameObject> figure, int k) {
    for (;;) {
        if (!figure || !figure->activeInHierarchy()) co_return;
        if (auto* box = figure->GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
        // The pause grows with the figure's number and stays the same for its whole fight: k = 1
        // strikes every 1 s, k = 3 every 2 s. This spreads the blows of figures that arrive
        // together.
        co_await engine::WaitForSeconds(static_cast<float>(k + 1) * kStrikeStep);
        // The figure may have been destroyed during the wait, so it is tested again before use.
        if (!figure) co_return;
        if (animator) engine::Tween::LookAt(*animator->transform(), figure->transform()->position(), kTurnToFigure);
        const Die* die = figure->GetComponent<Die>();
        MinusHeal(die ? die->dame : 1, figure.get());
    }
}

void Defender::Fall(engine::GameObject& figure) {
    if (CastleFight* fight = CastleFight::current.get()) {
        auto& crowd = fight->Crowd();
        // Compared by object, and taken out before the callers test whether the crowd is empty.
        // Switching the figure off below is what ends its Fight routine.
        std::erase_if(crowd, [&figure](const engine::Ref<engine::GameObject>& f) { return f.get() == &figure; });
    }
    Spawn(EnemyDieEffect, figure.transform()->position());
    figure.SetActive(false);
}

void Defender::MinusHeal(int dame, engine::GameObject* character) {
    // A boss already at 0 is dying: later blows of other fighters change nothing,
    // so the level is won once.
    if (!character || heal <= 0) return;
    Die* die = character->GetComponent<Die>();
    CastleFight* fight = CastleFight::current.get();
    // A figure that is already out of health falls without landing its blow.
    if (die && die->heal <= 0) {
        Fall(*character);
        if (fight && fight->Crowd().empty()) Defeat();
        return;
    }
    if (SoundManager* sound = Sound(); sound && sound->sound) sound->sound->PlayOneShot(punch);
    heal = std::max(heal - dame, 0);
    if (healFill && healTmp != 0) {
        // With full health 20, a blow of 3 lowers the bar by 0.15. The test above avoids dividing
        // by zero when the level gives no health.
        healFill->fillAmount += -static_cast<float>(dame) / static_cast<float>(healTmp);
    }
    if (txtHeal) txtHeal->text = std::to_string(heal);
    // Tested before the figure pays for the blow, so a killing blow costs it nothing and cannot
    // also set off Defeat.
    if (heal <= 0) {
        engine::StartRoutine(*this, DeathRoutine());
        return;
    }
    if (!die) return;
    die->heal -= 1;
    // Health was above 0 on entry, so it reaches exactly 0 on the last blow: a figure with 2 falls
    // on its second.
    if (die->heal != 0) return;
    Fall(*character);
    if (fight && !fight->Crowd().empty()) return;
    // Stops further throws and fires, which test this flag when they are called.
    isWin = true;
    if (animator) engine::Tween::Rotate(*animator->transform(), engine::Vector3(0.0f, 180.0f, 0.0f), kTurnAway);
    Defeat();
}

void Defender::Defeat() {
    // The argument tells whether the crowd won, so the boss's victory is reported as false.
    if (CastleFight* fight = CastleFight::current.get()) fight->FightOver(false);
    Trigger(animator, "BackRun");
    Trigger(animator, "Win0");
    if (SoundManager* sound = Sound()) sound->PlayLose();
}

engine::Routine Defender::DeathRoutine() {
    co_await engine::WaitForSeconds(kDeathPause);
    if (SoundManager* sound = Sound()) {
        sound->PlayWin();
        sound->PlayDeath();
    }
    Spawn(PlayerDieEffect, transform()->position());
    if (CrowdEvents::current) CrowdEvents::current->Vibrate();
    gameObject()->SetActive(false);
    // Nothing is awaited after the boss is switched off, so the win is still reported in the same
    // step.
    if (CastleFight* fight = CastleFight::current.get()) fight->FightOver(true);
}

void Defender::StartAttack() {
    const auto* skin = gameObject()->GetComponentInChildren<SkinBoss>(true);
    Trigger(animator, skin && skin->hasWeapon ? "Attack1" : "Attack0");
}

void Defender::StartThrowBoom() {
    if (attack) return;
    ThrowFrom("Attack2", leftHand, boomLeft, boomTargetLeft);
}

void Defender::ThrowFrom(const char* trigger, const engine::Ref<engine::Transform>& hand,
                         const engine::Ref<engine::GameObject>& bomb, const engine::Ref<engine::GameObject>& target) {
    Trigger(animator, trigger);
    if (!bomb || !hand) return;
    // Made as a child of the hand so that it follows the throwing arm until it is let go.
    engine::GameObject* held = engine::Instantiate(*bomb, hand.get());
    held->SetActive(true);
    Throw(held, target.get());
}

void Defender::Throw(engine::GameObject* bomb, engine::GameObject* target) {
    engine::StartRoutine(*this, ThrowRoutine(engine::Ref<engine::GameObject>(bomb), engine::Ref<engine::GameObject>(target)));
}

engine::Routine Defender::ThrowRoutine(engine::Ref<engine::GameObject> bomb, engine::Ref<engine::GameObject> target) {
    co_await engine::WaitForSeconds(kBombHold);
    if (!bomb || !target) co_return;
    engine::Ref<engine::GameObject> blast = boomEffect;
    // Thrown 0.4 s after the call and blown up 0.5 s later, at 0.9 s; the hidden bomb is destroyed
    // at about 1.2 s. The target's position is read once, so a target that moves is not followed.
    engine::Tween::Jump(*bomb->transform(), target->transform()->position(), kBombJumpHeight, 1, kBombFlight)
        .SetEase(engine::Ease::InCubic)
        .OnComplete([bomb, blast] {
            if (!bomb) return;
            if (blast) {
                engine::GameObject* effect = engine::Instantiate(*blast, bomb->transform()->position(),
                                                                 blast->transform()->rotation(), bomb->transform()->parent());
                effect->transform()->SetLocalScale(engine::Vector3(kBombBlastScale));
            }
            if (auto* mesh = bomb->GetComponentInChildren<engine::MeshRenderer>()) mesh->SetEnabled(false);
            engine::Destroy(bomb.get(), kBombGone);
        });
    co_await engine::WaitForSeconds(kBombRelease);
    // Free of the hand, the blast is made at the top of the scene.
    if (bomb) bomb->transform()->SetParent(nullptr, true);
}

void Defender::ThrowBoomRight() {
    if (!isWin) ThrowFrom("boomRight", rightHand, boomRight, boomTargetRight);
}

void Defender::ThrowBoomLeft() {
    if (!isWin) ThrowFrom("boomLeft", leftHand, boomLeft, boomTargetLeft);
}

void Defender::ThrowBoomDone() {
    if (isWin) return;
    Trigger(animator, "boomDone");
}

void Defender::StartLight() {
    if (attack) return;
    Trigger(animator, "Attack3");
    CallFire();
}

void Defender::Light() {
    if (isWin) return;
    CallFire();
}

void Defender::CallFire() {
    if (!circleEffect) return;
    // The fires and flashes are made as children of this circle, which LightDone later removes.
    circle = engine::Instantiate(*circleEffect, transform()->position(), circleEffect->transform()->rotation(), transform());
    engine::StartRoutine(*this, FireRoutine());
}

void Defender::LightDone() {
    if (isWin || !circle) return;
    engine::Destroy(circle.get(), kCircleLinger);
}

engine::Routine Defender::FireRoutine() {
    // Keeps this shower's own circle, since another CallFire replaces the member while the routine
    // may still be running.
    engine::Ref<engine::GameObject> under = circle;
    for (int n = 0; n < kFires; ++n) {
        if (!under || !fireEffect || !posSpawnLight) co_return;
        const engine::Vector3 s = posSpawnLight->transform()->position();
        // The column is drawn separately for the start and the landing, so a fire can fall at a
        // slant: with s.x = 10 it may start at 8 and land at 11.
        engine::GameObject* fire = engine::Instantiate(*fireEffect, {s.x + FireColumn(), s.y + kFireHeight, s.z},
                                                       fireEffect->transform()->rotation(), under->transform());
        engine::Ref<engine::GameObject> falling(fire);
        engine::Ref<engine::GameObject> flash = lightEffect;
        engine::Tween::Move(*fire->transform(), {s.x + FireColumn(), s.y, s.z}, kFireFall).OnComplete([falling, flash] {
            if (!falling) return;
            if (flash) {
                engine::Instantiate(*flash, falling->transform()->position(), flash->transform()->rotation(),
                                    falling->transform()->parent());
            }
            falling->SetActive(false);
        });
        co_await engine::WaitForSeconds(kFireGap);
    }
}

void Defender::MoveToCombat() {
    if (animator) animator->SetInteger("Enemy", 1);
    CastleFight* fight = CastleFight::current.get();
    engine::GameObject* spot = fight ? fight->BossSpot() : nullptr;
    if (!spot) return;
    const engine::Vector3 m = spot->transform()->position();
    // He lines up with the player sideways but takes his depth from the marker: a player at x 1.5
    // and a marker at z 80 send him to (1.5, -2.51, 80). Without a player he goes to the marker's
    // own x.
    float x = m.x;
    if (player) {
        x = player->transform()->position().x;
        transform()->LookAt(player->transform()->position());
    }
    engine::Tween::Move(*transform(), {x, kCombatY, m.z}, 1.0f);
}
