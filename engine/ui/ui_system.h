#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/world_system.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_layout.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class InputField;
class World;

// The interface's share of a frame. At the start of every frame, right
// after the input system has read the frame's touches (SystemOrder puts
// it first), this lays out every canvas at the screen's size
// and hands each touch to the controls: the topmost hittable element under
// the finger decides who gets it, so a panel with a raycast target covers
// the buttons under it, and click listeners run here, before any Update.
// It only reads the touches: the game's own reading of Input sees them all.
// Drawing lays out again at the frame image's size (BuildDrawList) so what
// is drawn shows this frame's changes: once the world has a render system,
// the interface draws itself over its frames (UiRenderer).
class UiSystem final : public WorldSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::Ui;

    explicit UiSystem(World& world);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    void BeginFrame() override;

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    // Lays out for the screen as the input system reports it.
    void LayoutNow();
    // Lays out for a width x height image and lists what to draw.
    const UiDrawList& BuildDrawList(int width, int height);
    // The topmost element taking touches under a screen point (pixels from
    // the bottom-left corner), as of the latest layout; null when none.
    GameObject* RaycastAt(Vector2 screen) const;

    // The focused input field takes the frame's typed text and editing keys
    // from the input system.
    InputField* focusedField() const { return focused_.get(); }
    void SetFocus(InputField* field);

    int canvasCount() const { return static_cast<int>(canvases_.size()); }

private:
    struct Pointer {
        PointerEventData data;
        Ref<GameObject> hit;
        Ref<Component> press;
        Ref<Component> drag;
        bool dragging = false;
        bool dragRefused = false;
    };
    std::vector<Canvas*> SortedCanvases();
    void HandlePointers();
    void Press(int id, Vector2 position);
    void Move(Pointer& pointer, Vector2 position);
    void Release(Pointer& pointer, Vector2 position, bool click);
    void ApplyTextEvents();

    World& world_;
    std::vector<Ref<Canvas>> canvases_;
    UiLayout layout_;
    UiDrawList drawList_;
    std::unordered_map<int, Pointer> pointers_;
    Ref<InputField> focused_;
};

}  // namespace engine
