/*
 * Tells the engine's type registry about the sequencer components, tying each type and its public
 * fields to string names. The strings repeat the member spellings exactly, odd ones included, and
 * are separate from the C++ identifiers, so renaming a member leaves its registered name
 * unchanged.
 */
#include "game/content/sequencers/register_sequencer_types.h"

#include "engine/serialize/type_builder.h"
#include "game/content/sequencers/obstacle16.h"
#include "game/content/sequencers/start_in_turn.h"
#include "game/content/sequencers/waves.h"

void RegisterSequencerTypes(engine::TypeRegistry& registry) {
    // Start overwrites delay, and yStart and yEnd too once its checks pass, so values given to
    // them beforehand do not shape the waves.
    registry.Register<Obstacle4>("Obstacle4")
        .Field("movesOb", &Obstacle4::movesOb)
        .Field("yStart", &Obstacle4::yStart)
        .Field("yEnd", &Obstacle4::yEnd)
        .Field("yDistance", &Obstacle4::yDistance)
        .Field("timeMove", &Obstacle4::timeMove)
        .Field("delay", &Obstacle4::delay);
    // vtStart and vtEnd are rebuilt from the pieces' positions in Start, and delay from timeMove;
    // the other fields are the real settings.
    registry.Register<ObstacleMoveChild>("ObstacleMoveChild")
        .Field("movesOb", &ObstacleMoveChild::movesOb)
        .Field("vtStart", &ObstacleMoveChild::vtStart)
        .Field("vtEnd", &ObstacleMoveChild::vtEnd)
        .Field("vtDistacne", &ObstacleMoveChild::vtDistacne)
        .Field("timeMove", &ObstacleMoveChild::timeMove)
        .Field("timeMoveBack", &ObstacleMoveChild::timeMoveBack)
        .Field("ease", &ObstacleMoveChild::ease)
        .Field("delay", &ObstacleMoveChild::delay);
    // Start copies timeDelay into delay, so timeDelay is the one that sets the spacing.
    registry.Register<Obstacle7>("Obstacle7")
        .Field("rotations", &Obstacle7::rotations)
        .Field("timeDelay", &Obstacle7::timeDelay)
        .Field("delay", &Obstacle7::delay);
    registry.Register<Obstacle12>("Obstacle12")
        .Field("moveObjs", &Obstacle12::moveObjs)
        .Field("timeDelay", &Obstacle12::timeDelay);
    registry.Register<ObstacleMoveChild2>("ObstacleMoveChild2")
        .Field("objMove", &ObstacleMoveChild2::objMove)
        .Field("timeDelay", &ObstacleMoveChild2::timeDelay)
        .Field("wait", &ObstacleMoveChild2::wait);
    // As with ObstacleMoveChild2, wait is overwritten from timeDelay in Start.
    registry.Register<RotationChild>("RotationChild")
        .Field("objRotate", &RotationChild::objRotate)
        .Field("timeDelay", &RotationChild::timeDelay)
        .Field("wait", &RotationChild::wait);
    // Shakers listed in obj beforehand join the candidates at the first draw.
    registry.Register<Obstacle16>("Obstacle16")
        .Field("shakerotations", &Obstacle16::shakerotations)
        .Field("maxObj", &Obstacle16::maxObj)
        .Field("timeDelay", &Obstacle16::timeDelay)
        .Field("obj", &Obstacle16::obj);
}
