/*
 * Takes a mark from the pool on each entry, lays it at this object's own position rather than the
 * visitor's, and recycles it when the fade completes.
 */
#include "game/crowd/hit_road.h"

#include "common/pool_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

void HitRoad::OnTriggerEnter(engine::Collider& /*other*/) {
    if (!hitObject) return;
    engine::GameObject* mark = GameCommon::PoolManager::Spawn(hitObject->gameObject());
    if (!mark) return;
    auto* sprite = mark->GetComponent<engine::SpriteRenderer>();
    if (!sprite) return;
    // A recycled mark has faded to alpha 0, so it must be made opaque again before its next fade.
    sprite->SetColor(engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
    mark->transform()->SetPosition(transform()->position());
    mark->transform()->SetLocalScale(scale);
    mark->transform()->SetEulerAngles(engine::Vector3(90.0f, 0.0f, 0.0f));
    engine::Ref<engine::GameObject> spawned(mark);
    engine::Tween::Fade(*sprite, 0.0f, kFadeSeconds).OnComplete([spawned] {
        if (spawned) GameCommon::PoolManager::Recycle(spawned.get());
    });
}
