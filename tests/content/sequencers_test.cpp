/*
 * Runs obstacle sequencers, components that set a list of other pieces going in turn, against a
 * simulated clock and checks where the pieces stand at chosen moments. A test makes its pieces,
 * puts them into the sequencer's public list, calls Begin, and then alternates RunTo with checks.
 * The wiring has to be finished before Begin, and within a test the times given to RunTo only
 * rise. Many of the moments sit close to the start of a turn, so a piece that leaves too early or
 * too late shows up.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/content/sequencers/obstacle16.h"
#include "game/content/sequencers/start_in_turn.h"
#include "game/content/sequencers/waves.h"
#include "tests/content/obstacle_fixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class SequencerTest : public testing_support::ObstacleWorld {
protected:
    // The pieces stand 2 units apart on X and at zero on Y and Z, so motion on those two axes can
    // be read directly as the distance from rest.
    std::vector<GameObject*> Row(int count) {
        std::vector<GameObject*> row;
        for (int i = 0; i < count; ++i) row.push_back(Make("Piece" + std::to_string(i), Vector3(2.0f * i, 0, 0)));
        return row;
    }
    // emplace_back builds each element from the raw pointer, so the caller can name any list type
    // whose elements can be made from a GameObject pointer.
    template <class List>
    static List Refs(const std::vector<GameObject*>& row) {
        List out;
        for (GameObject* o : row) out.emplace_back(o);
        return out;
    }
};

TEST_F(SequencerTest, Obstacle12StartsItsMoversATenthOfASecondApartAndTheyKeepTheOffsets) {
    std::vector<MoveObject*> movers;
    for (GameObject* o : Row(4)) {
        auto* m = o->AddComponent<MoveObject>();
        m->distanceMove = Vector3(0, 0, 2);
        // Linear easing keeps the distance proportional to the time since the start, which the
        // expected formula below depends on.
        m->ease = engine::Ease::Linear;
        movers.push_back(m);
    }
    auto* row = Make("Row")->AddComponent<Obstacle12>();
    for (MoveObject* m : movers) row->moveObjs.emplace_back(m);
    Begin();
    // Piece i left at 0.1 i s and goes 2 units a second: at 0.5 s it is 2 (0.5 - 0.1 i) out.
    for (float at : {0.5f, 3.1f + 0.5f}) {
        RunTo(at);
        for (int i = 0; i < 4; ++i) {
            // Piece 3 should be at 2 (0.5 - 0.3) = 0.4 and piece 2 at 0.6. The tolerance is half
            // that gap, so a piece moving in step with its neighbour fails.
            EXPECT_NEAR(Z(movers[i]->gameObject()), 2.0f * (0.5f - 0.1f * i), 0.1f) << "piece " << i << " at " << at;
        }
    }
}

// Three pieces, initial values: sink at 0, 0.1, 0.2 s over 1 s; rise together at 1.5 s in 0.2 s; next wave at 2.2 s.
TEST_F(SequencerTest, Obstacle4SinksInAWaveAndRisesTogether) {
    std::vector<GameObject*> pieces = Row(3);
    auto* wave = Make("Wave")->AddComponent<Obstacle4>();
    wave->movesOb = Refs<std::vector<engine::Ref<GameObject>>>(pieces);
    Begin();
    struct Moment {
        float time;
        std::vector<bool> sunk;  // below the rest height by more than a little
    };
    // The first two moments fall between the starts, so one more piece is down each time. 1.45 s
    // is just before the common rise and 1.75 s just after it. 2.17 s is just before the next
    // wave, and at 2.3 s piece 0 has been sinking for 0.1 s while piece 1 is only due to start.
    const Moment moments[] = {{0.05f, {true, false, false}}, {0.15f, {true, true, false}},
                              {1.45f, {true, true, true}},   {1.75f, {false, false, false}},
                              {2.17f, {false, false, false}}, {2.3f, {true, false, false}}};
    for (const Moment& m : moments) {
        RunTo(m.time);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(pieces[i]->transform()->position().y < -0.005f, m.sunk[i]) << "piece " << i << " at " << m.time;
        }
    }
    // One full period of 2.2 s after the 1.45 s moment, so the second wave must have reached the
    // same phase, with piece 0 at its full depth of 1.5.
    RunTo(1.45f + 2.2f);
    EXPECT_NEAR(pieces[0]->transform()->position().y, -1.5f, 0.02f);
}

// timeMove and timeMoveBack 0.2, three pieces: out at 0, 0.1, 0.2 s; back at 0.7, 0.8, 0.9 s; next wave at 1.7 s.
TEST_F(SequencerTest, ObstacleMoveChildSlidesOutAndBackInTurn) {
    std::vector<GameObject*> pieces = Row(3);
    auto* wave = Make("Wave")->AddComponent<ObstacleMoveChild>();
    wave->movesOb = Refs<std::vector<engine::Ref<GameObject>>>(pieces);
    wave->vtDistacne = Vector3(0, 0, 1);
    Begin();
    // At 0.1 s piece 0 is halfway through its 0.2 s slide and piece 1 is about to leave. 0.8 s is
    // the same picture on the way back, since piece 0 turned at 0.7 s, and 1.8 s is the same again
    // 0.1 s into the second wave.
    const std::pair<float, std::vector<float>> moments[] = {
        {0.1f, {0.5f, 0.0f, 0.0f}}, {0.5f, {1, 1, 1}},   {0.8f, {0.5f, 1, 1}},
        {1.1f, {0, 0, 0}},          {1.65f, {0, 0, 0}}, {1.8f, {0.5f, 0, 0}}};
    for (const auto& [time, z] : moments) {
        RunTo(time);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(Z(pieces[i]), z[i], 0.1f) << "piece " << i << " at " << time;
    }
}

TEST_F(SequencerTest, RotationChildSwingsAnObstacle33ThroughItsVirtualRotate) {
    GameObject* target = Make("Target");
    target->transform()->SetEulerAngles(Vector3(0, 0, 60));
    GameObject* wheel = LoadTemplate("Wheel", R"({"name": "Wheel", "children": [
        {"name": "Roller", "components": {"MovePath": {"points": [{"ref": "Wheel/P0"}, {"ref": "Wheel/P1"}],
                                                        "timeMove": 0.5}}},
        {"name": "P0"}, {"name": "P1", "position": [6, 0, 0]}]})");
    GameObject* parent = Make("Wheels");
    auto* plain = Placed<RotationToAngle>("Plain", [&](RotationToAngle& r) {
        r.targetRotation = target;
        // With isPlayStart off, neither rotator starts by itself, so a swing seen later can only
        // come from its turn in the row.
        r.isPlayStart = false;
    });
    auto* launcher = Placed<Obstacle33>("Launcher", [&](Obstacle33& r) {
        r.targetRotation = target;
        r.isPlayStart = false;
        r.wheel = wheel;
        r.parentWheel = parent;
    });
    auto* row = Make("Row")->AddComponent<RotationChild>();
    // The plain rotator and the Obstacle33 share one list, so the row has to start both through
    // the same call.
    row->objRotate = {plain, launcher};
    Begin();
    RunTo(0.4f);
    EXPECT_GT(Angle(plain->gameObject(), 2), 1.0f);
    EXPECT_NEAR(Angle(launcher->gameObject(), 2), 0.0f, 0.01f);
    RunTo(1.6f);  // the launcher's turn came at 0.5 s, its wheel 1 s later
    EXPECT_GT(Angle(launcher->gameObject(), 2), 1.0f);
    // The launcher's own wheel should hang under the parent by now: 0.5 s for its turn plus 1 s is
    // 1.5 s, just before this moment.
    EXPECT_EQ(parent->transform()->children().size(), 1u);
}

TEST_F(SequencerTest, StartInTurnAndWavesPauseAtTimeScaleZero) {
    std::vector<GameObject*> pieces = Row(3);
    auto* wave = Make("Wave")->AddComponent<Obstacle4>();
    wave->movesOb = Refs<std::vector<engine::Ref<GameObject>>>(pieces);
    std::vector<MoveObject*> movers;
    for (int i = 0; i < 2; ++i) {
        auto* m = Make("Mover")->AddComponent<MoveObject>();
        m->distanceMove = Vector3(0, 0, 2);
        movers.push_back(m);
    }
    auto* row = Make("Row")->AddComponent<Obstacle12>();
    for (MoveObject* m : movers) row->moveObjs.emplace_back(m);
    Begin();
    engine::Time::timeScale = 0.0f;
    RunTo(3.0f);
    // Index 1 is checked because its turn comes after a 0.1 s wait. A wait that ignored the time
    // scale would have run out long ago in these three seconds.
    EXPECT_FLOAT_EQ(pieces[1]->transform()->position().y, 0.0f);
    EXPECT_FLOAT_EQ(Z(movers[1]->gameObject()), 0.0f);
    engine::Time::timeScale = 1.0f;
    // Half a second of running time is enough for the second turn to come and for its piece to be
    // well on its way.
    RunTo(3.5f);
    EXPECT_LT(pieces[1]->transform()->position().y, -0.1f);
    EXPECT_GT(Z(movers[1]->gameObject()), 0.1f);
}

TEST_F(SequencerTest, Obstacle16ShakesOneToThreeDifferentShakersEveryDrawForTheWholeLevel) {
    std::vector<ShakeRotate*> shakers;
    auto* group = Make("Group")->AddComponent<Obstacle16>();
    for (int i = 0; i < 4; ++i) {
        auto* s = Make("Shaker" + std::to_string(i))->AddComponent<ShakeRotate>();
        s->isPlayStart = false;
        shakers.push_back(s);
        group->shakerotations.emplace_back(s);
    }
    Begin();
    std::set<std::size_t> sizes;
    for (int draw = 0; draw < 12; ++draw) {
        // Taken as a copy, so the checks work on one fixed draw.
        const std::vector<engine::Ref<ShakeRotate>> picked = group->obj;
        std::set<ShakeRotate*> distinct;
        for (const auto& s : picked) distinct.insert(s.get());
        EXPECT_EQ(distinct.size(), picked.size());
        EXPECT_GE(picked.size(), 1u);
        EXPECT_LE(picked.size(), 3u);
        // A drawn shaker leaves the pool while it is in obj, so the two lists together must still
        // hold the four that were added.
        EXPECT_EQ(group->shakerotations.size() + picked.size(), 4u);
        sizes.insert(picked.size());
        // Stops 0.05 s past each 2 s boundary, at 2.05 s, 4.05 s and so on, so the next pass of
        // the loop sees a new draw.
        RunTo(2.0f * (draw + 1) + 0.05f);
    }
    EXPECT_EQ(sizes.size(), 3u) << "draws of one, two and three shakers all happen";
}

}  // namespace
