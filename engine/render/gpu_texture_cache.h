#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/gl_functions.h"

namespace engine {

class Texture;

// The GL copies of textures for one context: uploaded on first use and again
// whenever the texture changes, dropped when unused for a while.
class GpuTextureCache {
public:
    // How texture coordinates outside 0..1 are read (GL_REPEAT, GL_CLAMP_TO_EDGE).
    explicit GpuTextureCache(GLint wrap) : wrap_(wrap) {}

    // The GL texture for `texture`, counted as used in `frame`.
    GLuint Get(const Texture& texture, int frame);
    // A white texture made like the others (mipmapped, filtered, wrapped
    // alike), for draws whose shader reads a texture they do not need. A
    // software GL (llvmpipe) compiles a shader once for every kind of texture
    // bound, none included, so bound this instead of nothing an untextured
    // draw shares the compiled shader of a textured one.
    GLuint White(int frame);
    // Deletes the copies not used in the last `frames` frames.
    void ForgetUnused(int frame, int frames);
    // Deletes every copy; call it while the context is current.
    void Release();

private:
    struct Entry {
        GLuint id = 0;
        std::uint64_t version = 0;
        int lastUsedFrame = 0;
    };

    GLint wrap_;
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::shared_ptr<Texture> white_;
};

}  // namespace engine
