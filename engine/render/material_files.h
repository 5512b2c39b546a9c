#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/material.h"

namespace engine {

// Makes unknown material names load from data/materials/NAME.json:
// {"shader": "Lit" | "Unlit" | "Sky", "color": [r, g, b, a],
//  "horizonColor": [r, g, b, a], "texture": "name"}; every key is optional.
void InstallMaterialFiles();

// A material read from a file's text, or null with one error line naming
// `file` and the JSON path of the fault.
std::shared_ptr<Material> LoadMaterialText(const std::string& name, std::string_view text, const std::string& file);

}  // namespace engine
