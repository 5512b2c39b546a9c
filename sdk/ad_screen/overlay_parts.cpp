/*
 * Small builders for the interface the ads are drawn with. Root makes the canvas object, Rect and
 * Stretch place children under it, and Fill and Label add a graphic to a placed rectangle. Control
 * combines them into a captioned button. The returned pointers are for further setup by the
 * caller.
 */
#include "sdk/ad_screen/overlay_parts.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace sdk::overlay {

// Scene loads do not remove this object, so whoever asks for a root has to destroy it, as
// AdBanner::Hide and AdScreen::Close do.
engine::GameObject* Root(const std::string& name, int sortingOrder) {
    engine::GameObject* root = engine::World::Current().CreateGameObject(name);
    engine::DontDestroyOnLoad(root);
    root->AddComponent<engine::RectTransform>()->StretchToParent();
    root->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return root;
}

engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                            engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject* object = engine::World::Current().CreateGameObject(name, parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    // With both anchors at one point, sizeDelta is the rectangle's actual size and not a
    // difference from its parent's size.
    rect->anchorMin = rect->anchorMax = anchor;
    rect->pivot = pivot;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

engine::RectTransform* Stretch(const std::string& name, engine::Transform* parent) {
    // The centred, zero-sized placement is only a starting point; the next call makes the
    // rectangle follow its parent.
    engine::RectTransform* rect = Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    rect->StretchToParent();
    return rect;
}

engine::Image* Fill(engine::RectTransform* rect, const engine::Color& color, bool takesTouches,
                    engine::BuiltinShape shape) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->sprite = engine::BuiltinSprite(shape);
    // Slicing keeps the rounded corners in proportion when the rectangle is wide or tall; other
    // shapes are drawn whole and scale with it.
    image->type = shape == engine::BuiltinShape::RoundedRect ? engine::ImageType::Sliced : engine::ImageType::Simple;
    image->SetColor(color);
    // Decorative pieces pass false, so that they do not catch touches meant for what lies beneath
    // them.
    image->raycastTarget = takesTouches;
    return image;
}

engine::Text* Label(engine::RectTransform* rect, const std::string& text, float size, const engine::Color& color,
                    engine::TextAnchor alignment) {
    auto* label = rect->gameObject()->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->bold = true;
    label->alignment = alignment;
    label->SetColor(color);
    return label;
}

// Attaches no click handler; the caller adds its own listener to the returned button.
engine::Button* Control(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                        engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size,
                        const std::string& caption, const engine::Color& color) {
    engine::RectTransform* rect = Rect(name, parent, anchor, pivot, position, size);
    // The background takes touches so that the whole area of the button can be pressed, not just
    // its caption.
    Fill(rect, color, true);
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    // The caption sits on a child object because this one already carries the image. Its size
    // follows the height: a button 120 high gets text of size 54.
    Label(Stretch("Label", rect->transform()), caption, size.y * 0.45f, {1, 1, 1, 1});
    return button;
}

}  // namespace sdk::overlay
