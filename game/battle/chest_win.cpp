/*
 * Opens the chest in two stages: a tween swings the lid, and its completion starts the routine
 * that throws the coins. Without a lid the coins start at once.
 */
#include "game/battle/chest_win.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"

void ChestWin::OpenChest() {
    if (!nap) {
        engine::Log::Warning("ChestWin: no lid to open");
        StartRoutine(*this, Burst());
        return;
    }
    // The callback can fire after the chest is gone or switched off, so it holds a Ref and checks
    // it before starting the routine.
    engine::Ref<ChestWin> self(this);
    engine::Tween::RotateLocal(*nap->transform(), engine::Vector3(-90.0f, 0.0f, 0.0f), kLidSeconds)
        .OnComplete([self] {
            if (self && self->isActiveAndEnabled()) StartRoutine(*self, self->Burst());
        });
}

engine::Routine ChestWin::Burst() {
    for (int i = 0; i < kBurstCoins; ++i) {
        if (!coin) co_return;
        engine::GameObject* copy = engine::Instantiate(*coin, coin->transform()->parent());
        if (auto* body = copy->GetComponent<engine::Rigidbody>()) {
            body->useGravity = true;
            // The same amount along x and z: every coin drifts along the diagonal.
            const float drift = static_cast<float>(engine::Random::Range(-200, 200));
            body->AddForce(engine::Vector3(drift, kUpwardPush, drift));
        }
        // Spreads the burst over time: 40 gaps of 0.01 s make about 0.4 s at least.
        co_await engine::WaitForSeconds(kBurstGap);
    }
}
