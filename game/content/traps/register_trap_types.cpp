/*
 * Tells the engine's type registry about the trap components, tying types, fields and one callable
 * method to string names. The strings repeat the member spellings, such as leftFirt, and do not
 * follow a C++ rename by themselves.
 */
#include "game/content/traps/register_trap_types.h"

#include "engine/serialize/type_builder.h"
#include "game/content/traps/button_active_trap.h"
#include "game/content/traps/traps.h"

void RegisterTrapTypes(engine::TypeRegistry& registry) {
    registry.Register<TrapHammer>("TrapHammer")
        .Field("hammerLeft", &TrapHammer::hammerLeft)
        .Field("hammerRight", &TrapHammer::hammerRight);
    // The fields are read when the trap starts and its coroutine begins; changing them later does
    // not alter a running sweep.
    registry.Register<TrapMove>("TrapMove")
        .Field("isMove", &TrapMove::isMove)
        .Field("leftToRight", &TrapMove::leftToRight)
        .Field("maxPos", &TrapMove::maxPos);
    registry.Register<TrapPush>("TrapPush")
        .Field("listPushLeft", &TrapPush::listPushLeft)
        .Field("listPushRight", &TrapPush::listPushRight);
    // An angleRotateAfter of exactly 360 is treated as a full turn, with the object set back to 0
    // afterwards.
    registry.Register<TrapRotation>("TrapRotation")
        .Field("objRotate", &TrapRotation::objRotate)
        .Field("angleRotate", &TrapRotation::angleRotate)
        .Field("angleRotateAfter", &TrapRotation::angleRotateAfter);
    registry.Register<TrapScale>("TrapScale")
        .Field("maxScale", &TrapScale::maxScale)
        .Field("minScale", &TrapScale::minScale)
        .Field("leftFirt", &TrapScale::leftFirt)
        .Field("left", &TrapScale::left)
        .Field("right", &TrapScale::right);
    registry.Register<TrapSpin>("TrapSpin").Field("objSpin", &TrapSpin::objSpin);
    // StartActive is registered by name as well, so it can be reached without the trigger.
    // Registering isActived lets a button begin as already fired.
    registry.Register<ButtonActiveTrap>("ButtonActiveTrap")
        .Field("buttonMove", &ButtonActiveTrap::buttonMove)
        .Field("objectScale", &ButtonActiveTrap::objectScale)
        .Field("objectRotation", &ButtonActiveTrap::objectRotation)
        .Field("objectMove", &ButtonActiveTrap::objectMove)
        .Field("isActived", &ButtonActiveTrap::isActived)
        .Method("StartActive", &ButtonActiveTrap::StartActive);
    registry.Register<Trap14>("Trap14").Field("objMove", &Trap14::objMove).Field("timeDelay", &Trap14::timeDelay);
    registry.Register<TrapId>("TrapId").Field("id", &TrapId::id);
    // A marker type with no fields, so the name alone is registered.
    registry.Register<Obstacles>("Obstacles");
}
