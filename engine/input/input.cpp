/*
 * Serves static queries about touches, mouse and screen size from the current world's InputSystem.
 * Each query looks the system up again, so a change of world takes effect at once and no pointer
 * is kept. Without a world or an InputSystem there are no touches, the mouse rests at the origin
 * with no button down, and the screen has its default size.
 */
#include "engine/input/input.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"

namespace engine {

namespace {
const InputSystem* Current() { return World::HasCurrent() ? World::Current().FindSystem<InputSystem>() : nullptr; }
}  // namespace

int Input::touchCount() {
    const InputSystem* input = Current();
    return input ? static_cast<int>(input->touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    const int count = touchCount();
    // Without an input system the count is 0 and every index ends here, which is why the last line
    // can use Current() without a null check.
    if (index < 0 || index >= count) {
        Log::Error("Input.GetTouch: no touch at index " + std::to_string(index) + " (touch count " +
                   std::to_string(count) + ")");
        return Touch{};
    }
    return Current()->touches()[static_cast<std::size_t>(index)];
}

Vector3 Input::mousePosition() {
    const InputSystem* input = Current();
    const Vector2 p = input ? input->mouse().position() : Vector2(0.0f);
    return Vector3(p.x, p.y, 0.0f);
}

bool Input::GetMouseButton(int button) {
    const InputSystem* input = Current();
    return input && input->mouse().Held(button);
}

bool Input::GetMouseButtonDown(int button) {
    const InputSystem* input = Current();
    return input && input->mouse().Pressed(button);
}

bool Input::GetMouseButtonUp(int button) {
    const InputSystem* input = Current();
    return input && input->mouse().Released(button);
}

int Screen::width() {
    const InputSystem* input = Current();
    return input ? input->screenWidth() : InputSystem::kDefaultScreenWidth;
}

int Screen::height() {
    const InputSystem* input = Current();
    return input ? input->screenHeight() : InputSystem::kDefaultScreenHeight;
}

}  // namespace engine
