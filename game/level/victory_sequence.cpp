/*
 * Plays the win as a chain of tweens in which each completion callback starts the next stage: Win
 * picks the hero and sends it jumping, LandHero opens the chest or flings the king and lifts the
 * hero, and RaiseHero makes it cheer and schedules the win panel. Win stores the landing spot in
 * posJump and the later stages read it, so Win has to run first. The callbacks hold a Ref to the
 * level and test it before they touch anything, because the scene can go away between stages.
 * Fireworks run beside the chain as a round that schedules its own successor.
 */
#include "game/level/victory_sequence.h"

#include <string>
#include <vector>

#include "common/pool_manager.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "game/battle/chest_win.h"
#include "game/content/theme_manager.h"
#include "game/crowd/attached_body.h"
#include "game/crowd/movement.h"
#include "game/crowd/team_animation.h"
#include "game/level/follow.h"
#include "game/level/level_detail.h"
#include "ui/scene_ui.h"
#include "ui/sound_manager.h"

namespace {

using SceneUi::SetShown;

// Shared by the runners and the hero's jump, so the whole group ends at one height.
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
// On a bonus level the camera ends close in front of the chest and looks
// down on it, past the crowd left at the finish line, so the chest and the
// grown hero fill the frame instead of the nearest figures' heads.
constexpr float kBonusCameraBehindChest = 15.0f;
constexpr float kBonusCameraHeight = 6.0f;
constexpr float kBonusCameraPitch = 17.0f;
constexpr float kPanelWait = 5.0f;
constexpr float kFireworkScale = 4.0f;
constexpr float kFireworkLasts = 2.0f;
constexpr float kFireworkEvery = 1.0f;
const engine::Vector3 kFacingCamera{0.0f, 180.0f, 0.0f};
const engine::Vector3 kKingFling{0.0f, 8000.0f, -2000.0f};

void Trigger(engine::GameObject& figure, const char* name) {
    if (engine::Animator* animator = FigureAnimator(figure)) animator->SetTrigger(name);
}

}  // namespace

// Starts everything that happens at once and leaves the rest to callbacks. With an empty crowd or
// a hero already gone it returns before it changes anything in the scene.
void VictorySequence::Win(LevelDetail& level) {
    const std::vector<engine::Ref<engine::GameObject>> crowd = level.listPlayer();
    if (crowd.empty()) return;
    const bool leaderFirst = level.Player && crowd[0].get() == level.Player->gameObject();
    // Index 0 is taken on a bonus level or when the leader heads the list; otherwise the draw is
    // random. A crowd of 5 without the leader in front gives an index from 0 to 4.
    ran = level.bonusLevel || leaderFirst ? 0 : engine::Random::Range(0, static_cast<int>(crowd.size()));
    const engine::Ref<engine::GameObject> hero = crowd[static_cast<std::size_t>(ran)];
    if (!hero) return;
    // Without a posWin marker the hero jumps on its own spot, keeping its x and z.
    posJump = level.posWin ? level.posWin->transform()->position() : hero->transform()->position();

    // The camera that follows the leader is the one that makes the final move.
    Follow* follow = level.gameObject()->world().FindObjectOfType<Follow>();
    engine::Transform* view = follow ? follow->transform() : nullptr;
    if (view) {
        // The follow target is cleared before the camera is tweened, so that following does not
        // compete with the final move.
        follow->lookAt.reset();
        const engine::Vector3 c = view->position();
        engine::Tween::Move(*view, {c.x, c.y - 5.0f, c.z + 8.0f}, kCameraDrop);
    }
    // A bonus level has no boss whose fall sounds the fanfare: the first figure over the line does.
    if (level.bonusLevel && !fanfarePlayed && SoundManager::instance) SoundManager::instance->PlayWin();
    // Set on every kind of level, after the test above, so a further call of Win on a bonus level
    // stays silent.
    fanfarePlayed = true;
    SetShown(level.objLevel, false);
    SetShown(level.explosion, true);
    SetShown(level.door, false);
    RandomFireWork(level);

    if (!level.bonusLevel) {
        for (const auto& figure : crowd) {
            // The hero is left out because it gets its own move below; a second tween here would
            // pull it towards the running crowd.
            if (!figure || figure == hero) continue;
            Trigger(*figure, "BackRun");
            const engine::Vector3 p = figure->transform()->position();
            // The callback runs 2 s later, when the figure may have been destroyed, so it keeps a
            // Ref and tests it. The run keeps x and adds 3 to z: a figure at z 40 stops at 43 and
            // then turns round.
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
    // leader, the crowd) stays behind, so only the hero grows. A group left
    // behind stops taking touches: the hero on its way to the castle would
    // otherwise gather it up again and grow it too.
    engine::Transform* heroTransform = hero->transform();
    // Counts down because SetParent takes the child out of this list, and counting up would skip
    // the one that slides into its place. With 4 children, 3, 2 and 1 move out and child 0, the
    // model, stays.
    for (int i = heroTransform->childCount() - 1; i >= 1; --i) {
        engine::Transform* child = heroTransform->GetChild(i);
        child->SetParent(level.combatTransform.get(), true);
        // Only groups that carry an AttachedBody lose their collider; other children are just
        // moved to the new parent.
        if (!child->gameObject()->GetComponent<AttachedBody>()) continue;
        if (auto* box = child->gameObject()->GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    }
    // Ends tweens still running on the hero before the jump is started, so an older move cannot
    // fight it. It must stay ahead of the two tweens below.
    engine::Tween::Kill(*hero);
    engine::Ref<LevelDetail> self(&level);
    engine::Tween::Move(*heroTransform, {posJump.x, kCelebrateY, posJump.z}, kHeroJump).OnComplete([this, self, hero] {
        if (self && hero) LandHero(*self, hero);
    });
    engine::Tween::Scale(*heroTransform, engine::Vector3(kHeroScale), kHeroGrow);
    if (view) {
        // Copied to pick the view for both tweens. With posJump at (0, 1, 100) a normal level ends
        // the camera at (0, 5.3, 60), and a bonus level at (0, 7, 85) with the steeper pitch.
        const bool bonus = level.bonusLevel;
        engine::Tween::Rotate(*view, {bonus ? kBonusCameraPitch : kCameraPitch, 0.0f, 0.0f}, kCameraSwing);
        engine::Tween::Move(*view,
                            {0.0f, bonus ? posJump.y + kBonusCameraHeight : kCameraHeight,
                             posJump.z - (bonus ? kBonusCameraBehindChest : kCameraBehindCastle)},
                            kCameraSwing);
    }
}

// Runs when the jump ends. The bonus branch needs a theme with a chest and otherwise only logs a
// warning; in every case the hero goes on to rise, so the win panel still follows.
void VictorySequence::LandHero(LevelDetail& level, engine::Ref<engine::GameObject> hero) {
    if (level.bonusLevel) {
        ThemeManager* theme = ThemeManager::Instance();
        if (theme && theme->chest) {
            theme->chest->OpenChest();
            if (SoundManager::instance) SoundManager::instance->PlayCoin();
        } else {
            engine::Log::Warning("LevelDetail: a bonus victory without a chest to open");
        }
    } else if (const engine::Ref<engine::GameObject>& king = level.king) {
        // A copy is flung and level.king itself is left alone. It appears 1 above posJump, the
        // point the hero is about to rise to.
        engine::GameObject* flung =
            engine::Instantiate(*king, {posJump.x, posJump.y + 1.0f, posJump.z}, king->transform()->rotation());
        // The force points up and towards lower z, the side on which the camera ends.
        if (auto* body = flung->GetComponent<engine::Rigidbody>()) body->AddForce(kKingFling);
    }
    engine::Tween::Rotate(*hero->transform(), kFacingCamera, kTurnSeconds);
    engine::Ref<LevelDetail> self(&level);
    engine::Tween::Move(*hero->transform(), {posJump.x, posJump.y + 1.0f, posJump.z}, kHeroRise)
        .OnComplete([this, self, hero] {
            if (self && hero) RaiseHero(*self, hero);
        });
}

// Last stage, run when the rise ends.
void VictorySequence::RaiseHero(LevelDetail& level, engine::Ref<engine::GameObject> hero) {
    if (level.bonusLevel) {
        // Freezing the body keeps physics from moving the hero out of its final pose on a bonus
        // level.
        if (auto* body = hero->GetComponent<engine::Rigidbody>()) body->constraints = engine::RigidbodyConstraints::FreezeAll;
    }
    Trigger(*hero, "Win0");
    // One panel per victory, however many figures reached the bonus line.
    level.CancelInvoke("ShowWinUI");
    engine::Ref<LevelDetail> self(&level);
    // The wait restarts with each hero that rises: rises at 10 s and 12 s give a single panel at
    // 17 s.
    level.Invoke("ShowWinUI", kPanelWait, [self] {
        if (self) self->ShowWinUI();
    });
    engine::Tween::Kill(*hero);
}

void VictorySequence::RandomFireWork(LevelDetail& level) {
    // A reference to the level's own list, since the spots taken out here must be missing for the
    // next round too.
    std::vector<engine::Ref<engine::Transform>>& listRandom = level.listRandom;
    const std::vector<engine::Ref<engine::GameObject>>& parFireWorks = level.parFireWorks;
    engine::Ref<LevelDetail> self(&level);
    // Gives 0 to 3 tries. A try that meets an empty spot or template is used up without a
    // firework.
    const int count = engine::Random::Range(0, 4);
    for (int i = 0; i < count && !listRandom.empty() && !parFireWorks.empty(); ++i) {
        const std::size_t at = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(listRandom.size())));
        // Copied, because the erase below shifts the list and the delayed callback still needs
        // this spot.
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
        // A spot in use leaves the list for 2 s while rounds come every 1 s, so two fireworks
        // never share it. It is removed only once the effect exists; a failed spawn leaves it
        // available.
        listRandom.erase(listRandom.begin() + static_cast<std::ptrdiff_t>(at));
        engine::Ref<engine::GameObject> spawned(effect);
        engine::Tween::DelayedCall(level, kFireworkLasts, [self, spot, spawned] {
            if (self && spot) self->listRandom.push_back(spot);
            if (spawned) GameCommon::PoolManager::Recycle(spawned.get());
        });
    }
    // Stands outside the loop, so a round that showed nothing still leads to the next one.
    engine::Tween::DelayedCall(level, kFireworkEvery, [self] {
        if (self) self->RandomFireWork();
    });
}
