#pragma once

#include <memory>
#include <string>

#include "engine/ui/sprite.h"

namespace engine {

// Icons and panel shapes drawn in code, so the game reads without art
// files. All are white (tint them with the image colour) except the coin,
// which is gold; the rounded rectangle has a nine-slice border.
enum class BuiltinShape { RoundedRect, Circle, Coin, Key, Lock, Star, Arrow };

// Made once per app run, anti-aliased, shared by every image.
std::shared_ptr<Sprite> BuiltinSprite(BuiltinShape shape);
// By name ("RoundedRect", "Circle", "Coin", "Key", "Lock", "Star", "Arrow"); null for others.
std::shared_ptr<Sprite> FindBuiltinSprite(const std::string& name);
// Draws every shape not made yet, each on a worker thread of its own;
// BuiltinSprite then takes a shape once drawn and waits for one still being
// drawn. Call it from the thread that asks for the sprites.
void DrawBuiltinSpritesInBackground();

}  // namespace engine
