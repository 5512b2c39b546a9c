#pragma once

#include <string>

namespace engine::ShaderSources {

// The version line and precision for ES 3.0 or GL 3.3 core; the bodies are the same for both.
std::string Header(bool es);

extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

}  // namespace engine::ShaderSources
