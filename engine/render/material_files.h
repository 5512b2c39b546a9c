#pragma once

namespace engine {

// Makes unknown material names load from data/materials/NAME.json:
// {"shader": "Lit" | "Unlit" | "Sky", "color": [r, g, b, a],
//  "horizonColor": [r, g, b, a], "texture": "name"}; every key is optional.
void InstallMaterialFiles();

}  // namespace engine
