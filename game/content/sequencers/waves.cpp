/*
 * Runs two endless wave patterns over rows of pieces. Each Start checks the settings, works out
 * the end positions and launches a Moves coroutine, which sends the pieces out one by one, waits
 * for the last to arrive, brings them back and pauses. The coroutines are static and hold a Ref to
 * their component, which they test again after a wait before using it.
 */
#include "game/content/sequencers/waves.h"

#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/content/movers/settings_check.h"

namespace {
// Seconds between the starts of neighbouring pieces.
constexpr float kStagger = 0.1f;
}

void Obstacle4::Start() {
    bool warned = false;
    // Counted from the start of the rise: with timeMove 0.2 the pause is 0.7 s, which leaves 0.5 s
    // of rest after the 0.2 s rise.
    delay = timeMove + 0.5f;
    if (!SettingsCheck(*this, "Obstacle4", warned)
             .Duration("timeMove", timeMove)
             .Finite("yDistance", yDistance)
             .AtLeast("movesOb", movesOb.size(), 1)
             .Present("movesOb", !movesOb.empty() && movesOb[0])
             .Passed()) {
        return;
    }
    // The checks above guarantee that piece 0 exists, so its height can be read.
    yStart = movesOb[0]->transform()->position().y;
    yEnd = yStart + yDistance;
    engine::StartRoutine(*this, Moves(engine::Ref<Obstacle4>(this)));
}

engine::Routine Obstacle4::Moves(engine::Ref<Obstacle4> self) {
    while (self) {
        // The loop suspends between pieces, so it walks a copy; a change to movesOb during a wait
        // would otherwise invalidate the iteration.
        const std::vector<engine::Ref<engine::GameObject>> pieces = self->movesOb;
        for (const auto& piece : pieces) {
            if (!self) co_return;
            if (piece) engine::Tween::MoveY(*piece->transform(), self->yEnd, 5.0f * self->timeMove);
            co_await engine::WaitForSeconds(kStagger);
        }
        if (!self) co_return;
        // With timeMove 0.2 this waits 1.2 s. The last piece began its 1 s descent one stagger
        // earlier, so it rests about 0.3 s before rising.
        co_await engine::WaitForSeconds(5.0f * self->timeMove + 0.2f);
        if (!self) co_return;
        // No wait inside this loop, so the pieces rise together and the member list can be walked
        // directly.
        for (const auto& piece : self->movesOb) {
            if (piece) engine::Tween::MoveY(*piece->transform(), self->yStart, self->timeMove);
        }
        co_await engine::WaitForSeconds(self->delay);
    }
}

void ObstacleMoveChild::Start() {
    bool warned = false;
    delay = timeMove + 0.5f;
    if (!SettingsCheck(*this, "ObstacleMoveChild", warned)
             .Duration("timeMove", timeMove)
             .Duration("timeMoveBack", timeMoveBack)
             .Finite("vtDistacne", vtDistacne)
             .Passed()) {
        return;
    }
    vtStart.clear();
    vtEnd.clear();
    for (const auto& piece : movesOb) {
        // A missing piece still gets a placeholder entry, which keeps vtStart and vtEnd aligned
        // with movesOb by index.
        const engine::Vector3 at = piece ? piece->transform()->position() : engine::Vector3(0.0f);
        vtStart.push_back(at);
        vtEnd.push_back(at + vtDistacne);
    }
    engine::StartRoutine(*this, Moves(engine::Ref<ObstacleMoveChild>(this)));
}

void ObstacleMoveChild::Move(engine::GameObject& objMove, const engine::Vector3& vtPos, float timeDelay) {
    engine::Tween::Move(*objMove.transform(), vtPos, timeDelay).SetEase(ease);
}

engine::Routine ObstacleMoveChild::Moves(engine::Ref<ObstacleMoveChild> self) {
    while (self) {
        const std::vector<engine::Ref<engine::GameObject>> pieces = self->movesOb;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (!self) co_return;
            // The size test covers a movesOb that has grown since Start filled vtEnd; such extra
            // pieces are left alone, though their stagger still counts.
            if (pieces[i] && i < self->vtEnd.size()) self->Move(*pieces[i], self->vtEnd[i], self->timeMove);
            co_await engine::WaitForSeconds(kStagger);
        }
        if (!self) co_return;
        co_await engine::WaitForSeconds(self->timeMove + 0.2f);
        for (std::size_t j = 0; j < pieces.size(); ++j) {
            if (!self) co_return;
            if (pieces[j] && j < self->vtStart.size()) self->Move(*pieces[j], self->vtStart[j], self->timeMoveBack);
            co_await engine::WaitForSeconds(kStagger);
        }
        if (!self) co_return;
        // Follows the stagger after the last piece, so with timeMove 0.2 the next wave begins
        // about 0.8 s after that piece started back.
        co_await engine::WaitForSeconds(self->delay);
    }
}
