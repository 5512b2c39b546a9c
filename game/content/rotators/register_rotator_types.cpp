/*
 * Describes the rotators to the type registry: the name of each component, its fields and the
 * methods that can be called by name. RotationToAngle and its subclass Obstacle33 share one helper
 * for their common fields, and the others are listed one after another. The warned_ flags of the
 * rotators that log are not registered, so they stay run-time state of each component.
 */
#include "game/content/rotators/register_rotator_types.h"

#include "engine/serialize/type_builder.h"
#include "game/content/rotators/roation_onject.h"
#include "game/content/rotators/rotation_to_angle.h"
#include "game/content/rotators/shake_rotate.h"
#include "game/content/rotators/spinners.h"
#include "game/content/rotators/turn_lists.h"

namespace {

// Adds the fields common to RotationToAngle and the class derived from it. T is the concrete
// class, so &T::Rotate names the override when T is Obstacle33. The builder is returned so that
// the caller can go on chaining fields that only the subclass has.
template <class T>
engine::TypeBuilder<T> RotationToAngleFields(engine::TypeBuilder<T> builder) {
    builder.Field("objectRotation", &T::objectRotation)
        .Field("targetRotation", &T::targetRotation)
        .Field("target", &T::target)
        .Field("startRot", &T::startRot)
        .Field("eas", &T::eas)
        .Field("speed", &T::speed)
        .Field("timeDelay", &T::timeDelay)
        .Field("isPlayStart", &T::isPlayStart)
        .Method("Rotate", &T::Rotate);
    return builder;
}

}  // namespace

void RegisterRotatorTypes(engine::TypeRegistry& registry) {
    RotationToAngleFields(registry.Register<RotationToAngle>("RotationToAngle"));
    // A field added to RotationToAngle belongs in the helper, so that both types get it; the four
    // chained here exist only in Obstacle33.
    RotationToAngleFields(registry.Register<Obstacle33>("Obstacle33"))
        .Field("wheel", &Obstacle33::wheel)
        .Field("parentWheel", &Obstacle33::parentWheel)
        .Field("isLoop", &Obstacle33::isLoop)
        .Field("delayLoop", &Obstacle33::delayLoop);
    // startRot and target are registered, but Awake computes both again from the object's
    // orientation and anglesRotation, so values loaded before it do not last.
    registry.Register<RoationOnject>("RoationOnject")
        .Field("objectRotation", &RoationOnject::objectRotation)
        .Field("anglesRotation", &RoationOnject::anglesRotation)
        .Field("target", &RoationOnject::target)
        .Field("startRot", &RoationOnject::startRot)
        .Field("eas", &RoationOnject::eas)
        .Field("speed", &RoationOnject::speed)
        .Field("timeDelay", &RoationOnject::timeDelay)
        .Field("isPlayStart", &RoationOnject::isPlayStart)
        .Method("Rotate", &RoationOnject::Rotate);
    // Only fields are listed: ShakeRotation and Rotate take callbacks as arguments and are meant
    // for calls from code. startRot and target are overwritten in Start.
    registry.Register<ShakeRotate>("ShakeRotate")
        .Field("objectRotation", &ShakeRotate::objectRotation)
        .Field("anglesRotation", &ShakeRotate::anglesRotation)
        .Field("target", &ShakeRotate::target)
        .Field("startRot", &ShakeRotate::startRot)
        .Field("eas", &ShakeRotate::eas)
        .Field("timeRote", &ShakeRotate::timeRote)
        .Field("timeRoteBack", &ShakeRotate::timeRoteBack)
        .Field("timeShake", &ShakeRotate::timeShake)
        .Field("timeDelayRoteBack", &ShakeRotate::timeDelayRoteBack)
        .Field("strengtShake", &ShakeRotate::strengtShake)
        .Field("isPlayStart", &ShakeRotate::isPlayStart)
        .Field("timeDelayStart", &ShakeRotate::timeDelayStart)
        .Field("isLoop", &ShakeRotate::isLoop);
    // RotateY is the one method registered for this type; index is a field like the rest, so its
    // starting value can come from data.
    registry.Register<RotateCircleY>("RotateCircleY")
        .Field("angleY", &RotateCircleY::angleY)
        .Field("timeRotates", &RotateCircleY::timeRotates)
        .Field("timeDelays", &RotateCircleY::timeDelays)
        .Field("eases", &RotateCircleY::eases)
        .Field("index", &RotateCircleY::index)
        .Field("isLoop", &RotateCircleY::isLoop)
        .Field("delayLoop", &RotateCircleY::delayLoop)
        .Field("isStart", &RotateCircleY::isStart)
        .Method("RotateY", &RotateCircleY::RotateY);
    // As with RotateCircleY, the position field, here indexPoint, is registered along with the
    // lists, and Move can be called by name.
    registry.Register<RotationMultiAngle>("RotationMultiAngle")
        .Field("angles", &RotationMultiAngle::angles)
        .Field("eases", &RotationMultiAngle::eases)
        .Field("durations", &RotationMultiAngle::durations)
        .Field("timeDelay", &RotationMultiAngle::timeDelay)
        .Field("loop", &RotationMultiAngle::loop)
        .Field("delayLoop", &RotationMultiAngle::delayLoop)
        .Field("isStart", &RotationMultiAngle::isStart)
        .Field("isRotation", &RotationMultiAngle::isRotation)
        .Field("indexPoint", &RotationMultiAngle::indexPoint)
        .Method("Move", &RotationMultiAngle::Move);
    // vtTrans and timeC are working state: Start sets the first from the transform and the second
    // to 0, whatever was loaded. speed also changes at run time, as its sign flips on each
    // reversal.
    registry.Register<RotateObject>("RotateObject")
        .Field("speed", &RotateObject::speed)
        .Field("isPlayStart", &RotateObject::isPlayStart)
        .Field("dirRotation", &RotateObject::dirRotation)
        .Field("vtTrans", &RotateObject::vtTrans)
        .Field("changeRotation", &RotateObject::changeRotation)
        .Field("timeChangeDir", &RotateObject::timeChangeDir)
        .Field("timeC", &RotateObject::timeC);
    // Shares its first four field names with RotateObject but is no relation in C++, so a change
    // to one list does not reach the other.
    registry.Register<Obstacle5>("Obstacle5")
        .Field("speed", &Obstacle5::speed)
        .Field("isPlayStart", &Obstacle5::isPlayStart)
        .Field("dirRotation", &Obstacle5::dirRotation)
        .Field("vtTrans", &Obstacle5::vtTrans)
        .Field("chilsRotate", &Obstacle5::chilsRotate);
    registry.Register<WheelRot>("WheelRot").Field("angle", &WheelRot::angle).Field("isMove", &WheelRot::isMove);
}
