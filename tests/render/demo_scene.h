#pragma once

#include <memory>

#include "engine/core/world.h"
#include "engine/render/material.h"

namespace render_demo {

// Looks shared by the figures and props below.
struct Palette {
    std::shared_ptr<engine::Material> body;
    std::shared_ptr<engine::Material> skin;
    std::shared_ptr<engine::Material> road;
    std::shared_ptr<engine::Material> grass;
    std::shared_ptr<engine::Material> obstacle;
    std::shared_ptr<engine::Material> stripe;
    std::shared_ptr<engine::Material> sky;
    static Palette Bright();
};

// A running figure of capsules and a sphere: body, head, and arms and legs
// hanging from joints, posed by a ProceduralPose on the root.
engine::GameObject* MakeFigure(engine::World& world, const Palette& palette, const engine::Vector3& position);

// The camera the game uses: behind and above the crowd, looking down the track.
engine::GameObject* MakeCamera(engine::World& world, const engine::Vector3& position);

// A road with grass on both sides running along +z from z = -20.
void MakeTrack(engine::World& world, const Palette& palette, float length);

// Sky, fog and sun of a bright daytime theme.
void UseDaylight(const Palette& palette);

}  // namespace render_demo
