#pragma once

#include <string>

#include "engine/ui/builtin_sprites.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_geometry.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Transform;
}  // namespace engine

namespace sdk {

// Interface pieces the stand-ins draw their ads with, laid out on a
// 1080 x 1920 canvas like the game's own.
namespace overlay {

// A root that survives scene loads, with a canvas drawn at `sortingOrder`.
engine::GameObject* Root(const std::string& name, int sortingOrder);
engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                            engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size);
engine::RectTransform* Stretch(const std::string& name, engine::Transform* parent);
engine::Image* Fill(engine::RectTransform* rect, const engine::Color& color, bool takesTouches,
                    engine::BuiltinShape shape = engine::BuiltinShape::RoundedRect);
engine::Text* Label(engine::RectTransform* rect, const std::string& text, float size, const engine::Color& color,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
engine::Button* Control(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                        engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size,
                        const std::string& caption, const engine::Color& color);

}  // namespace overlay
}  // namespace sdk
