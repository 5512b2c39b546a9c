#pragma once

#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/serialize/color.h"

// One visual theme: the sky, the fog, and the materials of the road and of
// the ground beside it.
struct ThemeInfo {
    std::shared_ptr<engine::Material> skyBox;
    engine::Color fogColor;
    float fogDensyti = 0.0f;
    // The full material list given to every road renderer.
    std::vector<std::shared_ptr<engine::Material>> matRoad;
    // The full material list given to every renderer of the ground beside the road.
    std::vector<std::shared_ptr<engine::Material>> matGround;
};

// The themes, by theme number from 0.
struct ThemeData {
    std::vector<ThemeInfo> theme;
};
