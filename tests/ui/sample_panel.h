#pragma once

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace ui_testing {

// An upgrade-style panel: a title ribbon, key icons, text with a colour
// tag, a radial progress ring at a quarter, a slider, and three buttons of
// which the last is not interactable.
struct SamplePanel {
    engine::Text* title;
    engine::Text* body;
    engine::Image* ring;
    engine::Slider* slider;
    engine::Button* play;
    engine::Button* shop;
    engine::Button* video;
};

SamplePanel BuildSamplePanel(engine::World& world);

}  // namespace ui_testing
