/*
 * Turns progress into eased progress through a table of plain functions, one entry for each Ease
 * value. EvaluateEase settles everything at or beyond the ends and then picks the entry, so it
 * enters a table function only with t strictly between 0 and 1. The functions keep no state, and
 * some build on others: the flash curves run a linear or power curve first, and the bounce forms
 * reuse OutBounce.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticStep = 2.0f * kPi / 3.0f;  // a period of 0.3
// The in-out wave advances by 20t, so its period is 4.5 / 20 = 0.225 of the progress.
constexpr float kElasticInOutStep = 2.0f * kPi / 4.5f;

float Power(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

// The in, out and in-out forms of t^N.
template <int N>
float InPow(float t) {
    return Power(t, N);
}
template <int N>
float OutPow(float t) {
    return 1.0f - Power(1.0f - t, N);
}
template <int N>
float InOutPow(float t) {
    // The factor 2^(N - 1) makes the halves meet at 0.5. With N = 2, t = 0.25 gives 2 * 0.0625 =
    // 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
    return t < 0.5f ? Power(2.0f, N - 1) * Power(t, N) : 1.0f - Power(2.0f - 2.0f * t, N) / 2.0f;
}

float Linear(float t) { return t; }
float InSine(float t) { return 1.0f - std::cos(t * kPi / 2.0f); }
float OutSine(float t) { return std::sin(t * kPi / 2.0f); }
float InOutSine(float t) { return (1.0f - std::cos(kPi * t)) / 2.0f; }

float InExpo(float t) { return std::exp2(10.0f * t - 10.0f); }
float OutExpo(float t) { return 1.0f - std::exp2(-10.0f * t); }
float InOutExpo(float t) {
    return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(10.0f - 20.0f * t)) / 2.0f;
}

float InCirc(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
float OutCirc(float t) { return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f)); }
float InOutCirc(float t) {
    const float u = 2.0f * t;
    return t < 0.5f ? (1.0f - std::sqrt(1.0f - u * u)) / 2.0f
                    : (std::sqrt(1.0f - (2.0f - u) * (2.0f - u)) + 1.0f) / 2.0f;
}

float InElastic(float t) { return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElasticStep); }
float OutElastic(float t) { return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElasticStep) + 1.0f; }
float InOutElastic(float t) {
    // At t = 0.5 the angle is -1.125 * 2π / 4.5 = -π/2, so the wave is -1 and both halves give
    // 0.5.
    const float wave = std::sin((20.0f * t - 11.125f) * kElasticInOutStep);
    return t < 0.5f ? -std::exp2(20.0f * t - 10.0f) * wave / 2.0f : std::exp2(10.0f - 20.0f * t) * wave / 2.0f + 1.0f;
}

// Stays below 0 until t reaches kBack / (kBack + 1), about 0.63; at t = 0.5 it is about -0.088.
float InBack(float t) { return (kBack + 1.0f) * t * t * t - kBack * t * t; }
float OutBack(float t) {
    const float u = t - 1.0f;
    return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
}
float InOutBack(float t) {
    const float u = 2.0f * t;
    if (t < 0.5f) return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
    const float v = u - 2.0f;
    return (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f) / 2.0f;
}

float OutBounce(float t) {
    // n is d squared, so the first arc reaches 1 at t = 1 / d. The later arcs are the same
    // parabola shifted to their own low points: 0.75, 0.9375, then 0.984375.
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }
float InOutBounce(float t) {
    return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
}

// A triangle wave of kFlashStrokes strokes over the paced progress.
template <float (*Pace)(float)>
float FlashOf(float t) {
    const float strokes = Pace(t) * static_cast<float>(kFlashStrokes);
    const float stroke = std::floor(strokes);
    const float within = strokes - stroke;
    // Odd strokes run back. With an even pace, t = 0.25 gives 1.25 strokes: stroke 1 and 0.25
    // within it, so the result is 0.75.
    return static_cast<int>(stroke) % 2 == 0 ? within : 1.0f - within;
}

using Curve = float (*)(float);

// Indexed by the Ease value.
constexpr std::array<Curve, kEaseCount> kCurves = {
    OutPow<2>,          // Unset: the default
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InPow<2>,
    OutPow<2>,
    InOutPow<2>,
    InPow<3>,
    OutPow<3>,
    InOutPow<3>,
    InPow<4>,
    OutPow<4>,
    InOutPow<4>,
    InPow<5>,
    OutPow<5>,
    InOutPow<5>,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    FlashOf<Linear>,
    FlashOf<InPow<2>>,
    FlashOf<OutPow<2>>,
    FlashOf<InOutPow<2>>,
};

}  // namespace

float EvaluateEase(Ease ease, float t) {
    // Pinning the ends keeps every curve exact there (the exponential and
    // elastic formulas are a hair off at 0 and 1).
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // The table is read by position, so its order must match the Ease numbers. A number outside
    // it, such as 40, gets the default curve.
    const int index = static_cast<int>(ease);
    const Curve curve = index >= 0 && index < kEaseCount ? kCurves[static_cast<std::size_t>(index)]
                                                         : kCurves[static_cast<std::size_t>(kDefaultEase)];
    return curve(t);
}

}  // namespace engine
