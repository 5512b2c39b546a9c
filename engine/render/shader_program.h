#pragma once

#include "engine/render/gl_functions.h"

namespace engine {

// Compiles and links a vertex and a fragment shader body under the header of
// the current context's GL flavour, or takes the program the shader program
// cache kept for the same sources. Returns the program, or 0 with an error
// line that starts with `who`.
GLuint BuildShaderProgram(bool es, const char* vertex, const char* fragment, const char* who);

}  // namespace engine
