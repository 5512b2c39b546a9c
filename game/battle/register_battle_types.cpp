/*
 * Ties the names used in scene and template data to the battle components' C++ members. Each
 * Register call opens one type, and the chained Field and Method calls add its data members and
 * callable methods. The quoted strings are separate from the C++ identifiers, so a member can be
 * renamed in code, but changing its string breaks the data that uses it.
 */
#include "game/battle/register_battle_types.h"

#include "engine/serialize/type_builder.h"
#include "game/battle/animation_enent.h"
#include "game/battle/boom.h"
#include "game/battle/castel.h"
#include "game/battle/chest_win.h"
#include "game/battle/defender.h"
#include "game/battle/enemy.h"
#include "game/battle/random_position.h"
#include "game/battle/skin_boss.h"

void RegisterBattleTypes(engine::TypeRegistry& registry) {
    registry.Register<Castel>("Castel").Field("door", &Castel::door).Field("posWin", &Castel::posWin);
    registry.Register<ChestWin>("ChestWin")
        .Field("nap", &ChestWin::nap)
        .Field("coin", &ChestWin::coin)
        .Method("OpenChest", &ChestWin::OpenChest);
    registry.Register<RandomPosition>("RandomPosition")
        .Field("xDistance", &RandomPosition::xDistance)
        .Field("zDistance", &RandomPosition::zDistance);
    // The fight's running state (healTmp, indexMinus, isWin) and MinusHeal have no entry here, so
    // data can set heal but cannot reach the progress of a fight through this table.
    registry.Register<Defender>("Defender")
        .Field("bomMan", &Defender::bomMan)
        .Field("lightMan", &Defender::lightMan)
        .Field("animator", &Defender::animator)
        .Field("PlayerDieEffect", &Defender::PlayerDieEffect)
        .Field("EnemyDieEffect", &Defender::EnemyDieEffect)
        .Field("player", &Defender::player)
        .Field("heal", &Defender::heal)
        .Field("healFill", &Defender::healFill)
        .Field("txtHeal", &Defender::txtHeal)
        .Field("punch", &Defender::punch)
        .Field("boomEffect", &Defender::boomEffect)
        .Field("boomLeft", &Defender::boomLeft)
        .Field("boomRight", &Defender::boomRight)
        .Field("boomTargetLeft", &Defender::boomTargetLeft)
        .Field("boomTargetRight", &Defender::boomTargetRight)
        .Field("circleEffect", &Defender::circleEffect)
        .Field("fireEffect", &Defender::fireEffect)
        .Field("lightEffect", &Defender::lightEffect)
        .Field("posSpawnLight", &Defender::posSpawnLight)
        .Method("MoveToCombat", &Defender::MoveToCombat)
        .Method("ThrowBoomLeft", &Defender::ThrowBoomLeft)
        .Method("ThrowBoomRight", &Defender::ThrowBoomRight)
        .Method("ThrowBoomDone", &Defender::ThrowBoomDone)
        .Method("Light", &Defender::Light)
        .Method("LightDone", &Defender::LightDone);
    // These names are separate from Defender's: throwLeft belongs to this type and ThrowBoomLeft
    // to Defender, so a caller must use the spelling of the component it addresses.
    registry.Register<AnimationEnent>("AnimationEnent")
        .Field("def", &AnimationEnent::def)
        .Method("throwLeft", &AnimationEnent::throwLeft)
        .Method("throwRight", &AnimationEnent::throwRight)
        .Method("throwDone", &AnimationEnent::throwDone)
        .Method("lightStart", &AnimationEnent::lightStart)
        .Method("lightDone", &AnimationEnent::lightDone);
    // Strike is private and has no entry; it is reached only through Attack's chain. The walk and
    // swing times are class constants, so data cannot tune them per guard.
    registry.Register<Enemy>("Enemy")
        .Field("player", &Enemy::player)
        .Field("playerDieEffect", &Enemy::playerDieEffect)
        .Field("hit", &Enemy::hit)
        .Method("Attack", &Enemy::Attack);
    registry.Register<Boom>("Boom")
        .Field("explosion", &Boom::explosion)
        .Field("boom", &Boom::boom)
        .Field("blast", &Boom::blast);
    // Field takes a member pointer, which carries the type: listHat is a vector of object refs,
    // listSkin a vector of material handles, hasWeapon a plain bool.
    registry.Register<SkinBoss>("SkinBoss")
        .Field("rightHand", &SkinBoss::rightHand)
        .Field("leftHand", &SkinBoss::leftHand)
        .Field("listHat", &SkinBoss::listHat)
        .Field("listSkin", &SkinBoss::listSkin)
        .Field("skin", &SkinBoss::skin)
        .Field("hasWeapon", &SkinBoss::hasWeapon);
}
