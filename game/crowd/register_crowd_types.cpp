/*
 * Tells the type registry which crowd components exist, and which of their fields and methods it
 * can reach by name. Each type is described by one chain that starts at Register and pairs strings
 * with pointers to members. The strings are independent of the C++ identifiers, so renaming a
 * member does not rename its entry.
 */
#include "game/crowd/register_crowd_types.h"

#include "engine/serialize/type_builder.h"
#include "game/crowd/add_players.h"
#include "game/crowd/animator_pose.h"
#include "game/crowd/attached_body.h"
#include "game/crowd/coin_flight.h"
#include "game/crowd/control_move.h"
#include "game/crowd/drag.h"
#include "game/crowd/crowd_counter.h"
#include "game/crowd/die.h"
#include "game/crowd/drag_mouse.h"
#include "game/crowd/fade_obstacle.h"
#include "game/crowd/hit_road.h"
#include "game/crowd/model.h"
#include "game/crowd/mouse_drag1.h"
#include "game/crowd/player_enemy_collision.h"
#include "game/crowd/replay_effect.h"
#include "game/crowd/runobject.h"
#include "game/crowd/movement.h"
#include "game/crowd/skin.h"
#include "game/crowd/team_animation.h"
#include "game/crowd/trap_change_parent.h"
#include "game/crowd/weapons.h"

// No chain uses the result of another; they share only the registry passed in.
void RegisterCrowdTypes(engine::TypeRegistry& registry) {
    // Speed is fixed at construction and the run flag is not editor data.
    registry.Register<Movement>("Movement")
        .Field("animator", &Movement::animator)
        .Field("inGameUi", &Movement::inGameUi)
        .Field("retryUi", &Movement::retryUi)
        .Field("nextUi", &Movement::nextUi)
        .Field("upgradeUi", &Movement::upgradeUi)
        .Field("bonusValue", &Movement::bonusValue)
        .Field("bonusValueText", &Movement::bonusValueText)
        .Field("imgFinger", &Movement::imgFinger)
        .Field("parCoin", &Movement::parCoin)
        .Field("coinFlight", &Movement::coinFlight)
        .Field("hasKey", &Movement::hasKey)
        .Field("parUpShield", &Movement::parUpShield)
        .Field("parUpSword", &Movement::parUpSword)
        .Field("listAddPlayer", &Movement::listAddPlayer)
        .Method("PlayGame", &Movement::PlayGame)
        .Method("Stop", &Movement::Stop)
        .Method("Win", &Movement::Win)
        .Method("Upgrate", &Movement::Upgrate)
        .Method("ShowRateLose", &Movement::ShowRateLose);
    // A pointer to member obeys access rules, so only members this function may access can be
    // listed; naming a private one would not compile.
    registry.Register<ControlMove>("ControlMove")
        .Field("player", &ControlMove::player)
        .Field("tranLimitL", &ControlMove::tranLimitL)
        .Field("tranLimitR", &ControlMove::tranLimitR)
        .Field("minSpeed", &ControlMove::minSpeed)
        .Field("normalSpeed", &ControlMove::normalSpeed)
        .Field("smoothMove", &ControlMove::smoothMove);
    registry.Register<DragMouse>("DragMouse").Method("RotatePlayer", &DragMouse::RotatePlayer);
    // The drag flag is private run state that starts false, so the type is registered by name
    // alone.
    registry.Register<MouseDrag1>("MouseDrag1");
    registry.Register<Drag>("Drag");
    // isAdd is exposed as data: a group that starts with it true still hangs under the leader on
    // contact, but Movement::Recruit does not add its figures to the crowd list.
    registry.Register<AttachedBody>("AttachedBody")
        .Field("underMePPl", &AttachedBody::underMePPl)
        .Field("animator", &AttachedBody::animator)
        .Field("isAdd", &AttachedBody::isAdd)
        .Method("ChangeMaterails", &AttachedBody::ChangeMaterails);
    registry.Register<AddPlayers>("AddPlayers")
        .Field("addPlayersPanel", &AddPlayers::addPlayersPanel)
        .Field("playerCountText", &AddPlayers::playerCountText)
        .Field("addPlayers", &AddPlayers::addPlayers)
        .Field("playerTotalCount", &AddPlayers::playerTotalCount)
        .Method("AddPlayerText", &AddPlayers::AddPlayerText);
    // meshesSkin and listSkin are read with the same index, so their entries must be kept in the
    // same order and number.
    registry.Register<Skin>("Skin")
        .Field("mainPlayer", &Skin::mainPlayer)
        .Field("skin", &Skin::skin)
        .Field("meshesSkin", &Skin::meshesSkin)
        .Field("listSkin", &Skin::listSkin)
        .Method("SetSkin", &Skin::SetSkin);
    // List order decides the tiers: entry 0 belongs to levels 5 to 9 and entry 1 to levels 10 to
    // 14. The pieces currently worn are private and are rebuilt from the saved levels on start.
    registry.Register<Weapons>("Weapons")
        .Field("listWeapon", &Weapons::listWeapon)
        .Field("listShield", &Weapons::listShield)
        .Method("SetWeapon", &Weapons::SetWeapon)
        .Method("SetShield", &Weapons::SetShield);
    // Weapons::FindHands copies left and right from here, so a model without them gives the blade
    // and shield no hand to hang on.
    registry.Register<Model>("Model").Field("head", &Model::head).Field("left", &Model::left).Field("right", &Model::right);
    // May be left empty: Awake then takes the first animator found among the figure's children. An
    // assigned one is kept.
    registry.Register<TeamAnimation>("TeamAnimation").Field("animator", &TeamAnimation::animator);
    // This is the component class; TeamAnimation has a method of the same name, which is not
    // registered.
    registry.Register<Die>("Die")
        .Field("isMainPlayer", &Die::isMainPlayer)
        .Field("playerDieEffect", &Die::playerDieEffect)
        .Field("mainPlayer", &Die::mainPlayer)
        .Field("dame", &Die::dame)
        .Field("heal", &Die::heal)
        .Field("posAttack", &Die::posAttack)
        .Method("Death", &Die::Death);
    // kKnockForce is a static constant with no copy per object, so there is no pointer to member
    // to register for it.
    registry.Register<runobject>("runobject").Field("canCollide", &runobject::canCollide).Field("animator", &runobject::animator);
    // Field names may repeat between chains, as playerDieEffect does here and in Die, because each
    // is tied to the class of its own chain.
    registry.Register<PlayerEnemyCollision>("PlayerEnemyCollision")
        .Field("playerDieEffect", &PlayerEnemyCollision::playerDieEffect);
    registry.Register<HitRoad>("HitRoad").Field("hitObject", &HitRoad::hitObject);
    registry.Register<FadeObstacle>("FadeObstacle")
        .Field("mesh", &FadeObstacle::mesh)
        .Field("fadeMaterial", &FadeObstacle::fadeMaterial);
    // The marker has no members, so its name is all there is to register.
    registry.Register<TrapChangeParent>("TrapChangeParent");
    registry.Register<CrowdCounter>("CrowdCounter")
        .Field("leader", &CrowdCounter::leader)
        .Field("view", &CrowdCounter::view)
        .Field("canvas", &CrowdCounter::canvas)
        .Field("label", &CrowdCounter::label)
        .Field("shownWith", &CrowdCounter::shownWith)
        .Field("behind", &CrowdCounter::behind)
        .Field("bottomMargin", &CrowdCounter::bottomMargin)
        .Field("sideMargin", &CrowdCounter::sideMargin);
    // Movement::coinFlight refers to this component, and PickCoin calls its Launch directly, so
    // that method needs no entry here.
    registry.Register<CoinFlight>("CoinFlight")
        .Field("view", &CoinFlight::view)
        .Field("canvas", &CoinFlight::canvas)
        .Field("coin", &CoinFlight::coin)
        .Field("target", &CoinFlight::target)
        .Field("seconds", &CoinFlight::seconds);
    registry.Register<AnimatorPose>("AnimatorPose");
    // Its whole work is done in the OnEnable override, which needs no entry of its own.
    registry.Register<ReplayEffect>("ReplayEffect");
}
