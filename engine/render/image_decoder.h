#pragma once

// Turns an encoded image (PNG, JPEG, GIF, BMP, TGA) from outside the game
// into a texture of a given size. The header is read first: an image wider or
// taller than kMaxImageSide is refused before any pixel is decoded, so a small
// file that claims to be huge costs nothing. GIFs are decoded onto the
// screen their header gives, so a frame claiming more is refused too.
// Safe to call from any thread.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

class Texture;

inline constexpr int kMaxImageSide = 4096;

// The image scaled to width x height (smoothly), or null with `problem` set.
std::shared_ptr<Texture> DecodeImage(std::span<const std::uint8_t> bytes, const std::string& name, int width,
                                     int height, std::string& problem);

}  // namespace engine
