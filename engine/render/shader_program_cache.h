#pragma once

#include <string>

#include "engine/render/gl_functions.h"

namespace engine {

// Linked shader programs kept between runs as the GL driver's own program
// binaries (glGetProgramBinary / glProgramBinary), in one file of the game's
// writable data folder, so a second start hands the driver back what it
// made instead of compiling GLSL again. Off until SetFile names the file.
//
// The file is read once per driver (vendor, renderer and version strings)
// on first use. A missing file is a first start; a folder in its place, a
// damaged file or one made by another driver costs one log line, every
// program is compiled as without a cache and the file is written anew. A
// kept program the driver refuses (it checks its own binaries) is compiled
// afresh and replaced, said once a run. Everything here needs a GL context current.
class ShaderProgramCache {
public:
    // The cache file; empty turns the cache off.
    static void SetFile(std::string path);
    static const std::string& File();

    // The kept program linked from exactly these sources, or 0 when the
    // cache is off, has none, or the driver refuses it.
    static GLuint Restore(const std::string& vertex, const std::string& fragment, const char* who);
    // Before linking a program that Keep will be given.
    static void PrepareToKeep(GLuint program);
    // Keeps a linked program's binary under its sources and writes the file.
    static void Keep(GLuint program, const std::string& vertex, const std::string& fragment);
};

}  // namespace engine
