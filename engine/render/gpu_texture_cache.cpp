/*
 * Maps texture ids to GL names, with Get as the one place that uploads. White goes through Get
 * too, so its copy ages and is deleted like the others. Get's frame stamp is what ForgetUnused
 * measures age by.
 */
#include "engine/render/gpu_texture_cache.h"

#include "engine/render/mip_chain.h"
#include "engine/render/texture.h"

namespace engine {

GLuint GpuTextureCache::Get(const Texture& texture, int frame) {
    Entry& t = entries_[texture.id()];
    t.lastUsedFrame = frame;
    // A hit returns without binding, while an upload leaves the texture bound, so callers can't
    // rely on the binding.
    if (t.id && t.version == texture.version()) return t.id;
    if (!t.id) gl::GenTextures(1, &t.id);
    t.version = texture.version();
    gl::BindTexture(GL_TEXTURE_2D, t.id);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   texture.pixels().data());
    // Point-filtered textures are never read below level 0.
    GLint level = 0;
    const auto chain = texture.pointFilter ? std::vector<MipLevel>{}
                                           : BuildMipChain(texture.width(), texture.height(), texture.pixels());
    // A 4 x 2 image adds 2 x 1 as level 1 and 1 x 1 as level 2; mipmapped filtering needs the
    // chain complete.
    for (const MipLevel& mip : chain) {
        gl::TexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, mip.width, mip.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                       mip.rgba.data());
    }
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, texture.pointFilter ? GL_NEAREST : GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, texture.pointFilter ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap_);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap_);
    return t.id;
}

GLuint GpuTextureCache::White(int frame) {
    // Square and a power of two in size, as most textures are: the shader
    // compiled for it is the one they use.
    if (!white_) white_ = std::make_shared<Texture>("White", 2, 2, std::vector<std::uint8_t>(2 * 2 * 4, 255));
    return Get(*white_, frame);
}

void GpuTextureCache::ForgetUnused(int frame, int frames) {
    std::erase_if(entries_, [&](auto& entry) {
        // With `frames` 60 at frame 100, an entry last used in 41 stays and one from 40 goes.
        if (frame - entry.second.lastUsedFrame < frames) return false;
        gl::DeleteTextures(1, &entry.second.id);
        return true;
    });
}

// `white_` keeps its pixels, so a later White uploads them again.
void GpuTextureCache::Release() {
    for (auto& [id, t] : entries_) gl::DeleteTextures(1, &t.id);
    entries_.clear();
}

}  // namespace engine
