#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/serialize/color.h"

namespace engine {

enum class FogMode {
    Linear,              // from fogStartDistance to fogEndDistance
    Exponential,         // exp(-density * distance)
    ExponentialSquared,  // exp(-(density * distance)^2)
};

// The scene-wide look: sky, fog and light. There is one set for the whole
// app (Current()); a theme switch writes it, the renderer reads it.
struct RenderSettings {
    // A material with the Sky shader; without one the camera's background colour shows.
    std::shared_ptr<Material> skybox;

    bool fog = false;
    Color fogColor{0.75f, 0.85f, 0.95f, 1.0f};
    float fogDensity = 0.01f;
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;

    // The sun: the direction its light travels, and its colour.
    Vector3 sunDirection = glm::normalize(Vector3(-0.35f, -0.85f, 0.4f));
    Color sunColor{0.55f, 0.53f, 0.5f, 1.0f};
    // Ambient light from above and from below, blended by a face's slope.
    Color ambientSkyColor{0.68f, 0.7f, 0.76f, 1.0f};
    Color ambientGroundColor{0.45f, 0.43f, 0.42f, 1.0f};

    static RenderSettings& Current();
    static void Reset() { Current() = RenderSettings{}; }
};

}  // namespace engine
