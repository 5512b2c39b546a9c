/*
 * Plays the purchase burst with two kinds of routine. Upgrade copies the template icon every 0.05
 * seconds and starts a MoveRectY for each copy, which lifts and fades it independently of the
 * others. After the tenth copy and one more wait, Upgrade destroys the effect's own object.
 */
#include "game/progress/upgrade_effect.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

std::shared_ptr<engine::Sprite> UpgradeEffect::SpriteFor(int id) const {
    switch (id) {
        case 0: return damage;
        case 1: return coin;
        // Any id other than 0 or 1 gets the heal icon, not just 2.
        default: return heal;
    }
}

engine::Routine UpgradeEffect::Upgrade(int id) {
    const std::shared_ptr<engine::Sprite> sprite = SpriteFor(id);
    if (imgUpgrade) {
        imgUpgrade->sprite = sprite;
        // The template is resized before the loop so that its copies start at the sprite's native
        // size.
        if (sprite) imgUpgrade->SetNativeSize();
    }
    int count = 0;
    while (true) {
        if (imgUpgrade) {
            engine::GameObject* copy = engine::Instantiate(*imgUpgrade->gameObject(), transform());
            copy->SetActive(true);
            if (auto* image = copy->GetComponent<engine::Image>()) image->sprite = sprite;
            if (auto* rect = copy->GetComponent<engine::RectTransform>()) {
                rect->anchoredPosition.x = static_cast<float>(engine::Random::Range(-80, 80));
            }
            engine::StartRoutine(*this, MoveRectY(copy, 200.0f, 20));
        }
        ++count;
        co_await engine::WaitForSeconds(0.05f);
        if (count == kIcons) {
            engine::Destroy(gameObject());
            co_return;
        }
    }
}

engine::Routine UpgradeEffect::MoveRectY(engine::Ref<engine::GameObject> obj, float y, int timePlus) {
    if (!obj || timePlus <= 0) co_return;
    auto* rect = obj->GetComponent<engine::RectTransform>();
    if (!rect) co_return;
    // With y = 200 and 20 steps, an icon rises 10 units per step. Losing 0.05 alpha each time, an
    // opaque one is invisible when it reaches the target.
    const float step = y / static_cast<float>(timePlus);
    const float target = rect->anchoredPosition.y + y;
    // Tested again after each wait, because the icon may have been destroyed meanwhile and rect
    // would then dangle.
    while (obj) {
        if (rect->anchoredPosition.y >= target) {
            engine::Destroy(obj.get());
            co_return;
        }
        if (auto* image = obj->GetComponent<engine::Image>()) {
            image->SetColor({1.0f, 1.0f, 1.0f, std::max(0.0f, image->color().a - 0.05f)});
        }
        rect->anchoredPosition.y += step;
        co_await engine::WaitForSeconds(timeWait);
    }
}
