/*
 * Describes the mover components to the type registry, so that their fields and callable methods
 * are known by string name. The ease names go in first, then a block per component, and the two
 * path movers share one generic block. A string is independent of the member's identifier, so
 * renaming a member in C++ leaves the registered name as it was. The registered fields include
 * both settings and values the components write as they run, such as moveStart or indexPoint.
 */
#include "game/content/movers/register_mover_types.h"

#include "engine/render/render_codecs.h"
#include "engine/serialize/type_builder.h"
#include "game/content/movers/move_follow_point.h"
#include "game/content/movers/move_path.h"
#include "game/content/movers/out_and_back_movers.h"
#include "game/content/movers/scale_object2.h"

namespace {

void RegisterEase(engine::TypeRegistry& registry) {
    using engine::Ease;
    // The position in this table is the enum value, so the order must follow engine::Ease. Too
    // many names would not compile; too few would leave null pointers at the end, which the loop
    // below would pass on as names.
    static constexpr const char* kNames[engine::kEaseCount] = {
        "Unset",     "Linear",     "InSine",      "OutSine",   "InOutSine",  "InQuad",      "OutQuad",
        "InOutQuad", "InCubic",    "OutCubic",    "InOutCubic", "InQuart",   "OutQuart",    "InOutQuart",
        "InQuint",   "OutQuint",   "InOutQuint",  "InExpo",    "OutExpo",    "InOutExpo",   "InCirc",
        "OutCirc",   "InOutCirc",  "InElastic",   "OutElastic", "InOutElastic", "InBack",   "OutBack",
        "InOutBack", "InBounce",   "OutBounce",   "InOutBounce", "Flash",     "InFlash",     "OutFlash",
        "InOutFlash"};
    auto builder = registry.Enum<Ease>("Ease");
    // Index 0 gives Unset, 1 gives Linear and 7 gives InOutQuad.
    for (int i = 0; i < engine::kEaseCount; ++i) builder.Value(kNames[i], static_cast<Ease>(i));
}

}  // namespace

void RegisterMoverTypes(engine::TypeRegistry& registry) {
    RegisterEase(registry);
    // Start and RecordEnds overwrite moveStart and moveEnd from the object's position and
    // distanceMove. Move takes the loop flag as an argument, so its caller decides on looping, and
    // isLoop applies to the self-start.
    registry.Register<MoveObject>("MoveObject")
        .Field("moveStart", &MoveObject::moveStart)
        .Field("moveEnd", &MoveObject::moveEnd)
        .Field("distanceMove", &MoveObject::distanceMove)
        .Field("speed", &MoveObject::speed)
        .Field("speedBack", &MoveObject::speedBack)
        .Field("timeDelay", &MoveObject::timeDelay)
        .Field("ease", &MoveObject::ease)
        .Field("isLoop", &MoveObject::isLoop)
        .Field("isStart", &MoveObject::isStart)
        .Field("delayStart", &MoveObject::delayStart)
        .Method("Move", &MoveObject::Move);
    // The far end comes from pointTarget in place of a distance; a cycle that finds no target ends
    // the chain.
    registry.Register<MoveToPoint>("MoveToPoint")
        .Field("moveStart", &MoveToPoint::moveStart)
        .Field("moveEnd", &MoveToPoint::moveEnd)
        .Field("pointTarget", &MoveToPoint::pointTarget)
        .Field("speed", &MoveToPoint::speed)
        .Field("speedBack", &MoveToPoint::speedBack)
        .Field("timeDelay", &MoveToPoint::timeDelay)
        .Field("ease", &MoveToPoint::ease)
        .Field("isLoop", &MoveToPoint::isLoop)
        .Field("isStart", &MoveToPoint::isStart)
        .Field("delayStart", &MoveToPoint::delayStart)
        .Method("Move", &MoveToPoint::Move);
    // One pause field becomes two: timeDelayBack is the wait at the far end, delayLoop the wait
    // before the next cycle.
    registry.Register<MoveToPoint2>("MoveToPoint2")
        .Field("moveStart", &MoveToPoint2::moveStart)
        .Field("moveEnd", &MoveToPoint2::moveEnd)
        .Field("pointTarget", &MoveToPoint2::pointTarget)
        .Field("speed", &MoveToPoint2::speed)
        .Field("speedBack", &MoveToPoint2::speedBack)
        .Field("timeDelayBack", &MoveToPoint2::timeDelayBack)
        .Field("ease", &MoveToPoint2::ease)
        .Field("easeBack", &MoveToPoint2::easeBack)
        .Field("isLoop", &MoveToPoint2::isLoop)
        .Field("isStart", &MoveToPoint2::isStart)
        .Field("delayStart", &MoveToPoint2::delayStart)
        .Field("delayLoop", &MoveToPoint2::delayLoop)
        .Method("Move", &MoveToPoint2::Move);
    // Move takes no argument here, unlike in the types above; clearing isLoop during a cycle makes
    // that cycle the last.
    registry.Register<MoveShake>("MoveShake")
        .Field("moveStart", &MoveShake::moveStart)
        .Field("moveEnd", &MoveShake::moveEnd)
        .Field("pointTarget", &MoveShake::pointTarget)
        .Field("speed", &MoveShake::speed)
        .Field("speedBack", &MoveShake::speedBack)
        .Field("timeDelayBack", &MoveShake::timeDelayBack)
        .Field("ease", &MoveShake::ease)
        .Field("easeBack", &MoveShake::easeBack)
        .Field("easeShake", &MoveShake::easeShake)
        .Field("isLoop", &MoveShake::isLoop)
        .Field("isStart", &MoveShake::isStart)
        .Field("delayStart", &MoveShake::delayStart)
        .Field("delayLoop", &MoveShake::delayLoop)
        .Field("timeShake", &MoveShake::timeShake)
        .Field("strengShake", &MoveShake::strengShake)
        .Method("Move", &MoveShake::Move);
    // The method is registered as ShakeMove, not Move. There is no delayLoop field, as the wait
    // between cycles is drawn at random.
    registry.Register<SnakeMove>("SnakeMove")
        .Field("moveStart", &SnakeMove::moveStart)
        .Field("moveEnd", &SnakeMove::moveEnd)
        .Field("pointTarget", &SnakeMove::pointTarget)
        .Field("speed", &SnakeMove::speed)
        .Field("speedBack", &SnakeMove::speedBack)
        .Field("timeDelayBack", &SnakeMove::timeDelayBack)
        .Field("ease", &SnakeMove::ease)
        .Field("easeBack", &SnakeMove::easeBack)
        .Field("isLoop", &SnakeMove::isLoop)
        .Field("isStart", &SnakeMove::isStart)
        .Field("delayStart", &SnakeMove::delayStart)
        .Field("timeShake", &SnakeMove::timeShake)
        .Field("strengShake", &SnakeMove::strengShake)
        .Method("ShakeMove", &SnakeMove::ShakeMove);
    // Awake computes scaleStart and scaleEnd from the local scale, so values written to them
    // before that are replaced.
    registry.Register<ScaleObject>("ScaleObject")
        .Field("scaleStart", &ScaleObject::scaleStart)
        .Field("scaleEnd", &ScaleObject::scaleEnd)
        .Field("distanceScale", &ScaleObject::distanceScale)
        .Field("speed", &ScaleObject::speed)
        .Field("speedBack", &ScaleObject::speedBack)
        .Field("timeDelay", &ScaleObject::timeDelay)
        .Field("ease", &ScaleObject::ease)
        .Field("isLoop", &ScaleObject::isLoop)
        .Field("isStart", &ScaleObject::isStart)
        .Field("delayStart", &ScaleObject::delayStart)
        .Method("Move", &ScaleObject::Move);
    // The ScaleObject named in this block is a method of ScaleObject2, not the component
    // registered above.
    registry.Register<ScaleObject2>("ScaleObject2")
        .Field("listScale", &ScaleObject2::listScale)
        .Field("listTimeDelay", &ScaleObject2::listTimeDelay)
        .Field("listTimeScale", &ScaleObject2::listTimeScale)
        .Field("easeScale", &ScaleObject2::easeScale)
        .Field("isLoop", &ScaleObject2::isLoop)
        .Field("timeDelayLoop", &ScaleObject2::timeDelayLoop)
        .Field("isStart", &ScaleObject2::isStart)
        .Field("ballParent", &ScaleObject2::ballParent)
        .Field("objMove", &ScaleObject2::objMove)
        .Field("index", &ScaleObject2::index)
        .Method("ScaleObject", &ScaleObject2::ScaleObject);
    // Start resets indexPoint and isMoving, and duration is recomputed for each leg. A larger
    // speed makes the mover slower, as it counts seconds per unit.
    registry.Register<MoveFollowPoint>("MoveFollowPoint")
        .Field("points", &MoveFollowPoint::points)
        .Field("speed", &MoveFollowPoint::speed)
        .Field("loop", &MoveFollowPoint::loop)
        .Field("isStart", &MoveFollowPoint::isStart)
        .Field("ease", &MoveFollowPoint::ease)
        .Field("isMoving", &MoveFollowPoint::isMoving)
        .Field("indexPoint", &MoveFollowPoint::indexPoint)
        .Field("duration", &MoveFollowPoint::duration)
        .Field("delayStart", &MoveFollowPoint::delayStart)
        .Method("Move", &MoveFollowPoint::Move);
    // The path movers' materials field is a vector of this type.
    registry.Register<MaterialInfor>("MaterialInfor").Field("materials", &MaterialInfor::materials);
    // T is deduced from the builder passed in, which keeps the two path types' field lists the
    // same. For BallMovePath, &T::points still has the type of a MovePath member pointer, since
    // the member is inherited, so Field and Method have to accept pointers to base class members.
    auto pathFields = []<class T>(engine::TypeBuilder<T> builder) {
        builder.Field("points", &T::points)
            .Field("vtMove", &T::vtMove)
            .Field("isSetPos", &T::isSetPos)
            .Field("timeMove", &T::timeMove)
            .Field("easeMove", &T::easeMove)
            .Field("isStart", &T::isStart)
            .Field("timeDelayLoop", &T::timeDelayLoop)
            .Field("isRandomMaterial", &T::isRandomMaterial)
            .Field("mesh", &T::mesh)
            .Field("materials", &T::materials)
            .Field("isAnimationStept", &T::isAnimationStept)
            .Field("tranAnim", &T::tranAnim)
            .Field("pointAnim", &T::pointAnim)
            .Field("timeAnim", &T::timeAnim)
            .Field("strengAnim", &T::strengAnim)
            .Method("MoveFollowPath", &T::MoveFollowPath);
    };
    pathFields(registry.Register<MovePath>("MovePath"));
    // BallMovePath gets an entry under its own name though it adds no members; a field added to
    // the lambda reaches both types.
    pathFields(registry.Register<BallMovePath>("BallMovePath"));
}
