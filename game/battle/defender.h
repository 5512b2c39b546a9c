#pragma once

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// The castle boss. Holds the level's boss health, fights every crowd
// figure that reaches him on that figure's own timer, and ends the level:
// won when his health reaches 0, lost when the fighting crowd is empty.
// A bomb thrower or fire caller plays his show from the first touch on,
// chained by the events of his animation clips; a plain fighter swings at
// every touch.
class Defender : public engine::Component {
public:
    bool bomMan = false;
    bool lightMan = false;
    // The boss's controller; its object is the boss model.
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> PlayerDieEffect;
    engine::Ref<engine::GameObject> EnemyDieEffect;
    engine::Ref<engine::GameObject> player;
    int heal = 10;
    engine::Ref<engine::Image> healFill;
    engine::Ref<engine::Text> txtHeal;
    engine::AudioClip punch;
    engine::Ref<engine::GameObject> boomEffect;
    engine::Ref<engine::GameObject> boomLeft;
    engine::Ref<engine::GameObject> boomRight;
    engine::Ref<engine::GameObject> boomTargetLeft;
    engine::Ref<engine::GameObject> boomTargetRight;
    engine::Ref<engine::GameObject> circleEffect;
    engine::Ref<engine::GameObject> fireEffect;
    engine::Ref<engine::GameObject> lightEffect;
    engine::Ref<engine::GameObject> posSpawnLight;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // One exchange of blows with a crowd figure.
    void MinusHeal(int dame, engine::GameObject* character);
    // Walks up to the fight point; for animation events.
    void MoveToCombat();
    void ThrowBoomLeft();
    void ThrowBoomRight();
    void ThrowBoomDone();
    void Light();
    void LightDone();

    int healStart() const { return healTmp; }
    int arrivals() const { return indexMinus; }
    bool beatTheCrowd() const { return isWin; }

private:
    void StartAttack();
    void StartThrowBoom();
    void StartLight();
    // A ground circle under the boss and a shower of fires over the fire area.
    void CallFire();
    // Fires `trigger`, puts a copy of `bomb` in `hand` and throws it at `target`.
    void ThrowFrom(const char* trigger, const engine::Ref<engine::Transform>& hand,
                   const engine::Ref<engine::GameObject>& bomb, const engine::Ref<engine::GameObject>& target);
    void Throw(engine::GameObject* bomb, engine::GameObject* target);
    void Defeat();
    void Fall(engine::GameObject& figure);
    engine::Routine Fight(engine::Ref<engine::GameObject> figure, int k);
    engine::Routine ThrowRoutine(engine::Ref<engine::GameObject> bomb, engine::Ref<engine::GameObject> target);
    engine::Routine FireRoutine();
    engine::Routine DeathRoutine();

    bool attack = false;
    int healTmp = 20;
    int indexMinus = 0;
    engine::Ref<engine::Transform> rightHand;
    engine::Ref<engine::Transform> leftHand;
    bool isWin = false;
    engine::Ref<engine::GameObject> circle;
};
