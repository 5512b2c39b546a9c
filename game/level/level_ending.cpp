// The level controller's part in ending a level: the victory sequence at the
// castle (or at the bonus chest), the fireworks, the payout and the panels.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/pool_manager.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/battle/chest_win.h"
#include "game/content/theme_manager.h"
#include "game/crowd/movement.h"
#include "game/crowd/team_animation.h"
#include "game/level/follow.h"
#include "game/level/level_detail.h"
#include "store/game_data.h"

namespace {

constexpr float kWinDelay = 0.5f;
constexpr float kCelebrateY = -2.55f;
constexpr float kRunBack = 3.0f;
constexpr float kRunBackSeconds = 2.0f;
constexpr float kTurnSeconds = 0.2f;
constexpr float kHeroJump = 1.0f;
constexpr float kHeroRise = 0.5f;
constexpr float kHeroGrow = 2.0f;
constexpr float kHeroScale = 3.0f;
constexpr float kCameraDrop = 1.0f;
constexpr float kCameraSwing = 1.5f;
constexpr float kCameraBehindCastle = 40.0f;
constexpr float kCameraHeight = 5.3f;
constexpr float kCameraPitch = 7.5f;
constexpr float kPanelWait = 5.0f;
constexpr int kChestRoomKeys = 3;
constexpr int kRatePromptPlay = 2;
constexpr float kMostCoinsPaid = 2.0e9f;
constexpr float kFireworkScale = 4.0f;
constexpr float kFireworkLasts = 2.0f;
constexpr float kFireworkEvery = 1.0f;
const engine::Vector3 kFacingCamera{0.0f, 180.0f, 0.0f};
const engine::Vector3 kKingFling{0.0f, 8000.0f, -2000.0f};

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void Trigger(engine::GameObject& figure, const char* name) {
    if (engine::Animator* animator = FigureAnimator(figure)) animator->SetTrigger(name);
}

}  // namespace

void LevelDetail::DelayWin() {
    Invoke("Win", kWinDelay, [this] { Win(); });
}

void LevelDetail::Win() {
    const std::vector<engine::Ref<engine::GameObject>> crowd = listPlayer();
    if (crowd.empty()) return;
    const bool leaderFirst = Player && crowd[0].get() == Player->gameObject();
    ran = bonusLevel || leaderFirst ? 0 : engine::Random::Range(0, static_cast<int>(crowd.size()));
    const engine::Ref<engine::GameObject> hero = crowd[static_cast<std::size_t>(ran)];
    if (!hero) return;
    posJump = posWin ? posWin->transform()->position() : hero->transform()->position();

    // The camera that follows the leader is the one that makes the final move.
    Follow* follow = gameObject()->world().FindObjectOfType<Follow>();
    engine::Transform* view = follow ? follow->transform() : nullptr;
    if (view) {
        follow->lookAt.reset();
        const engine::Vector3 c = view->position();
        engine::Tween::Move(*view, {c.x, c.y - 5.0f, c.z + 8.0f}, kCameraDrop);
    }
    SetShown(objLevel, false);
    SetShown(explosion, true);
    SetShown(door, false);
    RandomFireWork();

    if (!bonusLevel) {
        for (const auto& figure : crowd) {
            if (!figure || figure == hero) continue;
            Trigger(*figure, "BackRun");
            const engine::Vector3 p = figure->transform()->position();
            engine::Ref<engine::GameObject> runner = figure;
            engine::Tween::Move(*figure->transform(), {p.x, kCelebrateY, p.z + kRunBack}, kRunBackSeconds)
                .OnComplete([runner] {
                    if (!runner) return;
                    engine::Tween::Rotate(*runner->transform(), kFacingCamera, kTurnSeconds);
                    Trigger(*runner, "Win0");
                });
        }
        Trigger(*hero, "BackRun");
    }

    // The hero keeps its own model; whatever else hangs under it (for the
    // leader, the crowd) stays behind, so only the hero grows.
    engine::Transform* heroTransform = hero->transform();
    for (int i = heroTransform->childCount() - 1; i >= 1; --i) {
        heroTransform->GetChild(i)->SetParent(combatTransform.get(), true);
    }
    engine::Tween::Kill(*hero);
    engine::Ref<LevelDetail> self(this);
    engine::Tween::Move(*heroTransform, {posJump.x, kCelebrateY, posJump.z}, kHeroJump).OnComplete([self, hero] {
        if (self && hero) self->LandHero(hero);
    });
    engine::Tween::Scale(*heroTransform, engine::Vector3(kHeroScale), kHeroGrow);
    if (view) {
        engine::Tween::Rotate(*view, {kCameraPitch, 0.0f, 0.0f}, kCameraSwing);
        engine::Tween::Move(*view, {0.0f, kCameraHeight, posJump.z - kCameraBehindCastle}, kCameraSwing);
    }
}

void LevelDetail::LandHero(engine::Ref<engine::GameObject> hero) {
    if (bonusLevel) {
        ThemeManager* theme = ThemeManager::Instance();
        if (theme && theme->chest) {
            theme->chest->OpenChest();
        } else {
            engine::Log::Warning("LevelDetail: a bonus victory without a chest to open");
        }
    } else if (king) {
        engine::GameObject* flung =
            engine::Instantiate(*king, {posJump.x, posJump.y + 1.0f, posJump.z}, king->transform()->rotation());
        if (auto* body = flung->GetComponent<engine::Rigidbody>()) body->AddForce(kKingFling);
    }
    engine::Tween::Rotate(*hero->transform(), kFacingCamera, kTurnSeconds);
    engine::Ref<LevelDetail> self(this);
    engine::Tween::Move(*hero->transform(), {posJump.x, posJump.y + 1.0f, posJump.z}, kHeroRise).OnComplete([self, hero] {
        if (self && hero) self->RaiseHero(hero);
    });
}

void LevelDetail::RaiseHero(engine::Ref<engine::GameObject> hero) {
    if (bonusLevel) {
        if (auto* body = hero->GetComponent<engine::Rigidbody>()) body->constraints = engine::RigidbodyConstraints::FreezeAll;
    }
    Trigger(*hero, "Win0");
    // One panel per victory, however many figures reached the bonus line.
    CancelInvoke("ShowWinUI");
    Invoke("ShowWinUI", kPanelWait, [this] { ShowWinUI(); });
    engine::Tween::Kill(*hero);
}

void LevelDetail::RandomFireWork() {
    const int count = engine::Random::Range(0, 4);
    for (int i = 0; i < count && !listRandom.empty() && !parFireWorks.empty(); ++i) {
        const std::size_t at = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(listRandom.size())));
        const engine::Ref<engine::Transform> spot = listRandom[at];
        if (!spot) continue;
        const auto& effectTemplate =
            parFireWorks[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(parFireWorks.size())))];
        if (!effectTemplate) continue;
        engine::GameObject* effect = GameCommon::PoolManager::Spawn(effectTemplate.get(), spot.get());
        if (!effect) continue;
        effect->transform()->SetLocalScale(engine::Vector3(kFireworkScale));
        // Played where it now stands: a fresh copy woke up at the origin.
        if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) {
            particles->Stop(true);
            particles->Play();
        }
        listRandom.erase(listRandom.begin() + static_cast<std::ptrdiff_t>(at));
        engine::Ref<engine::GameObject> spawned(effect);
        engine::Tween::DelayedCall(*this, kFireworkLasts, [this, spot, spawned] {
            if (spot) listRandom.push_back(spot);
            if (spawned) GameCommon::PoolManager::Recycle(spawned.get());
        });
    }
    engine::Tween::DelayedCall(*this, kFireworkEvery, [this] { RandomFireWork(); });
}

void LevelDetail::ShowWinUI() {
    if (GameData::instance && GameData::instance->GetKey() == kChestRoomKeys) {
        SetShown(chestUI, true);
        return;
    }
    ShowWin();
}

void LevelDetail::ShowWin() {
    SetShown(btnNext, false);
    engine::Ref<engine::GameObject> next = btnNext;
    engine::Tween::DelayedCall(*this, 1.0f, [next] { SetShown(next, true); });
    const int level = GameData::instance ? GameData::instance->GetLevelCoin() : 0;
    // Single precision, as the payout has always been computed; kept within a 32-bit count.
    const float bonus = static_cast<float>(bonusCoin) * 0.1f * static_cast<float>(level);
    const float total = static_cast<float>(bonusCoin) + std::trunc(bonus);
    const int payout = static_cast<int>(std::clamp(total, 0.0f, kMostCoinsPaid));
    if (txtBonusCoin) txtBonusCoin->text = "+" + std::to_string(payout);
    AddCoins(payout);
    SetShown(nextUI, true);
    SetShown(inGameUI, false);
    if (TimePlay* run = TimePlay::instance.get()) {
        ++run->time;
        if (run->time == kRatePromptPlay) SetShown(rateUI, true);
    }
}

void LevelDetail::ShowDefeat() {
    SetShown(retryUI, true);
    SetShown(inGameUI, false);
    DelayShowRetry();
}

bool LevelDetail::FirstEndingReport() {
    if (endingReported_) return false;
    endingReported_ = true;
    return true;
}

bool LevelDetail::BeginLeaving() {
    if (leaving_) return false;
    leaving_ = true;
    return true;
}
