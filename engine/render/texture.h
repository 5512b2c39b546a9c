#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// An RGBA image, 8 bits a channel, first row at the top.
class Texture {
public:
    Texture(std::string textureName, int width, int height, std::vector<std::uint8_t> rgba);

    std::string name;
    // Nearest-pixel sampling keeps small pixel-art textures crisp.
    bool pointFilter = false;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }

    // Reads a PNG (or any format stb_image knows); null and a logged error when it cannot.
    static std::shared_ptr<Texture> LoadFile(const std::string& path, const std::string& name);
    // A soft white disc fading to transparent at its rim: the default particle.
    static std::shared_ptr<Texture> SoftDisc(int size);

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

}  // namespace engine
