/*
 * Projects a world point into canvas units and flies a copy of the coin image from there to the
 * counter. Launch only sets this up and returns; one tween moves the copy, and its completion
 * destroys the copy and starts a second tween on the counter's scale.
 */
#include "game/crowd/coin_flight.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"

namespace {

// How far the arc bows above the straight line, in canvas units, and how
// much the counter swells when a coin lands.
constexpr float kArc = 160.0f;
constexpr float kSwell = 1.25f;
constexpr float kSwellSeconds = 0.15f;

}  // namespace

void CoinFlight::Launch(const engine::Vector3& from) {
    // The finite test also stops NaN, which a comparison with zero would let through.
    if (!view || !canvas || !coin || !target || !std::isfinite(seconds) || seconds < 0.0f) return;
    const float scale = canvas->ScaleFor(engine::Screen::width(), engine::Screen::height());
    const engine::Vector3 screen = view->WorldToScreenPoint(from);
    if (scale <= 0.0f || screen.z <= 0.0f) return;
    const engine::Vector2 start(screen.x / scale, screen.y / scale);
    const engine::Vector2 end = target->screenBounds().center() / scale;

    engine::GameObject* flying = engine::Instantiate(*coin, transform());
    auto* rect = flying->GetComponent<engine::RectTransform>();
    if (!rect) {
        engine::Destroy(flying);
        return;
    }
    flying->SetActive(true);
    rect->anchoredPosition = start;
    const engine::Ref<engine::RectTransform> moving(rect);
    const engine::Ref<engine::RectTransform> counter(target);
    engine::Tween::Float(*rect, 0.0f, 1.0f, seconds,
                         [moving, start, end](float f) {
                             // The factor 4f(1 - f) is 0 at both ends, so the arc starts and lands
                             // exactly: f = 0.25 lifts by 120, f = 0.5 by the full 160.
                             const float bow = kArc * 4.0f * f * (1.0f - f);
                             moving->anchoredPosition = start + (end - start) * f + engine::Vector2(0.0f, bow);
                         })
        .SetEase(engine::Ease::InQuad)
        .OnComplete([moving, counter] {
            engine::Destroy(moving->gameObject());
            if (!counter) return;
            // The swell is set, not multiplied, so coins landing close together don't add up.
            counter->transform()->SetLocalScale(engine::Vector3(kSwell, kSwell, 1.0f));
            engine::Tween::Scale(*counter->transform(), engine::Vector3(1.0f), kSwellSeconds);
        });
}
