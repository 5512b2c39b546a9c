#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/input/mouse_tracker.h"
#include "engine/input/touch_tracker.h"

namespace engine {

class World;

// The editing keys a text field understands.
enum class Key { Backspace, Return, Escape };

// One key press or one piece of typed text (UTF-8), in the order they came.
struct TypedInput {
    bool isKey = false;
    Key key = Key::Return;
    std::string text;
};

// One injection into the input system, as it came: what a recorder keeps to
// play the same input back. Positions are pixels from the bottom-left corner.
struct InputEvent {
    enum class Kind { Touch, TouchCancel, Mouse, ScreenSize, Text, Key };
    Kind kind = Kind::Touch;
    int fingerId = 0;     // Touch, TouchCancel
    Vector2 position{0.0f};  // Touch, Mouse
    bool down = false;    // Touch
    int buttons = 0;      // Mouse: the held MouseButtons
    int width = 0, height = 0;  // ScreenSize
    Key key = Key::Return;      // Key
    std::string text;           // Text
};

// The one way input gets into the game: the window runner, the script
// player and tests all inject here, at any time between frames; the start
// of each frame turns it into the state that Input and Screen report for
// that whole frame.
class InputSystem : public WorldSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::Input;

    static constexpr int kDefaultScreenWidth = 540;
    static constexpr int kDefaultScreenHeight = 960;
    // The finger a held left mouse button stands in for.
    static constexpr int kMouseFingerId = 0;
    enum MouseButtons { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };

    explicit InputSystem(World& world);

    // Positions are pixels from the bottom-left corner, y up.
    void InjectTouch(int fingerId, Vector2 position, bool down);
    void InjectTouchCancel(int fingerId);
    // `buttons` is the set of held MouseButtons. While the left button is
    // held the mouse also drives finger kMouseFingerId.
    void InjectMouse(Vector2 position, int buttons);
    void SetScreenSize(int width, int height);
    // Typed text and editing keys; the frame after they come in reports them in typed().
    void InjectText(const std::string& utf8);
    void InjectKey(Key key);
    // Whether a control is taking typed text, so the platform should deliver
    // it (and show an on-screen keyboard where there is one).
    void SetTextEntry(bool on) { textEntry_ = on; }
    // Called with every injection above, before it takes effect; an empty
    // function stops the calls.
    void SetObserver(std::function<void(const InputEvent&)> observer) { observer_ = std::move(observer); }
    bool textEntry() const { return textEntry_; }

    void BeginFrame() override;

    const std::vector<Touch>& touches() const { return touches_.touches(); }
    const MouseTracker& mouse() const { return mouse_; }
    const std::vector<TypedInput>& typed() const { return typed_; }
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }

private:
    TouchTracker touches_;
    MouseTracker mouse_;
    int injectedButtons_ = 0;
    Vector2 injectedMouse_{0.0f};
    int width_ = kDefaultScreenWidth;
    int height_ = kDefaultScreenHeight;
    int nextWidth_ = kDefaultScreenWidth;
    int nextHeight_ = kDefaultScreenHeight;
    std::vector<TypedInput> typed_;
    std::vector<TypedInput> nextTyped_;
    bool textEntry_ = false;
    std::function<void(const InputEvent&)> observer_;

    void Tell(const InputEvent& event) {
        if (observer_) observer_(event);
    }
};

}  // namespace engine
