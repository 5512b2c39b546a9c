#pragma once

namespace engine {

// The curve of a tween. Editor data stores it as an int, so the numbers are
// part of the data format: never reorder or renumber.
enum class Ease : int {
    Unset = 0,  // the library default, OutQuad
    Linear = 1,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack = 26,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce = 31,
    // Flash curves blink between the start (0) and the end (1): the progress
    // runs through kFlashStrokes straight strokes, alternately towards the end
    // and back. The count is odd, so every flash curve ends on the end value.
    // Flash keeps the strokes evenly paced; InFlash crowds them towards the
    // end (paced by InQuad), OutFlash towards the start (OutQuad), InOutFlash
    // towards both ends (InOutQuad).
    Flash = 32,
    InFlash,
    OutFlash,
    InOutFlash = 35,
};

inline constexpr int kEaseCount = 36;
inline constexpr int kFlashStrokes = 5;
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased value of progress t in [0, 1]: 0 at t = 0 and 1 at t = 1, with
// overshoot in between for the elastic and back curves. Unset and values out
// of range give the default curve.
float EvaluateEase(Ease ease, float t);

}  // namespace engine
