/*
 * Runs the interface's frame: it lays out the canvases, feeds typed text to the focused field,
 * then turns touches into press, drag and click calls on components. Each finger has an entry in
 * pointers_ from its press to its release, which remembers the object first hit and the handlers
 * that took it. Touches are tested against the latest layout, so layout comes before input in
 * BeginFrame. Drawing runs the same layout again at the frame's size and fills the draw list from
 * it.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_renderer.h"

namespace engine {
namespace {

// The nearest enabled handler on the object or above it that passes `wants`.
template <class Wants>
Component* FindHandler(GameObject* from, Wants&& wants) {
    // Nearer objects win, and on one object the first matching component in its list; disabled
    // ones are passed over, so a parent's handler can take their place.
    for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent()) {
        for (const auto& component : t->gameObject()->components()) {
            if (!component->enabled()) continue;
            auto* handler = dynamic_cast<PointerHandler*>(component.get());
            if (handler && wants(*handler)) return component.get();
        }
    }
    return nullptr;
}

PointerHandler* AsHandler(const Ref<Component>& component) {
    return component ? dynamic_cast<PointerHandler*>(component.get()) : nullptr;
}

bool IsSelfOrBelow(const GameObject* object, const GameObject* ancestor) {
    return object && ancestor && object->transform()->IsChildOf(ancestor->transform());
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {
    // Made with this one, so the touches are read (SystemOrder puts input
    // first) from the first frame this system looks at them.
    world_.GetSystem<InputSystem>();
}

UiSystem::~UiSystem() = default;

void UiSystem::AddCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), Ref<Canvas>(&canvas)) == canvases_.end()) {
        canvases_.push_back(Ref<Canvas>(&canvas));
    }
}

void UiSystem::RemoveCanvas(Canvas& canvas) { std::erase(canvases_, Ref<Canvas>(&canvas)); }

std::vector<Canvas*> UiSystem::SortedCanvases() {
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*> sorted;
    sorted.reserve(canvases_.size());
    for (const Ref<Canvas>& c : canvases_) sorted.push_back(c.get());
    // Lower orders come first and are drawn beneath; the stable sort leaves equal ones in the
    // order they were added.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return sorted;
}

void UiSystem::LayoutNow() {
    const auto& input = world_.GetSystem<InputSystem>();
    layout_.Run(SortedCanvases(), input.screenWidth(), input.screenHeight());
}

const UiDrawList& UiSystem::BuildDrawList(int width, int height) {
    // This replaces the elements that RaycastAt reads, so hits are then tested at this size until
    // the next LayoutNow.
    layout_.Run(SortedCanvases(), width, height);
    drawList_.Clear();
    for (const UiElement& element : layout_.elements()) {
        Graphic* graphic = element.graphic.get();
        if (!graphic || element.clip.empty()) continue;
        drawList_.SetClip(element.clip);
        graphic->Populate(drawList_, element.rect, element.toScreen, element.tint);
    }
    return drawList_;
}

GameObject* UiSystem::RaycastAt(Vector2 screen) const {
    const UiElement* hit = layout_.HitAt(screen);
    return hit ? hit->graphic->gameObject() : nullptr;
}

void UiSystem::BeginFrame() {
    UiRenderer::Install(world_);
    LayoutNow();
    ApplyTextEvents();
    HandlePointers();
}

void UiSystem::HandlePointers() {
    const std::vector<Touch> touches = world_.GetSystem<InputSystem>().touches();
    std::vector<int> seen;
    for (const Touch& touch : touches) {
        seen.push_back(touch.fingerId);
        auto it = pointers_.find(touch.fingerId);
        switch (touch.phase) {
            case TouchPhase::Began:
                if (it != pointers_.end()) {
                    // A new press from a finger still held ends the old one without a click, so
                    // its handlers get their closing calls.
                    Release(it->second, touch.position, false);
                    pointers_.erase(it);
                }
                Press(touch.fingerId, touch.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (it != pointers_.end()) Move(it->second, touch.position);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (it != pointers_.end()) {
                    // The entry leaves the map before handlers run, so Release works on a copy
                    // that no change to the map can touch.
                    Pointer pointer = it->second;
                    pointers_.erase(it);
                    Release(pointer, touch.position, touch.phase == TouchPhase::Ended);
                }
                break;
        }
    }
    // A finger that went without an end (the input was reset) lets go without clicking.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (std::find(seen.begin(), seen.end(), it->first) != seen.end()) {
            ++it;
            continue;
        }
        Pointer pointer = it->second;
        it = pointers_.erase(it);
        Release(pointer, pointer.data.position, false);
    }
}

void UiSystem::Press(int id, Vector2 position) {
    Pointer pointer;
    pointer.data.pointerId = id;
    pointer.data.position = pointer.data.pressPosition = position;
    pointer.data.pressTime = pointer.data.time = Time::unscaledTime;
    GameObject* hit = RaycastAt(position);
    pointer.hit = Ref<GameObject>(hit);
    // A press outside the focused field, or on nothing, ends its editing; one on the field or an
    // object below it does not.
    if (InputField* field = focused_.get(); field && !IsSelfOrBelow(hit, field->gameObject())) SetFocus(nullptr);
    if (Component* handler = FindHandler(hit, [](const PointerHandler& h) { return h.HandlesPress(); })) {
        auto* pressHandler = dynamic_cast<PointerHandler*>(handler);
        // A refused press stays unrecorded and gets no release or click, yet the finger can still
        // start a drag from the object it hit.
        if (pressHandler->OnPointerDown(pointer.data)) {
            pointer.press = Ref<Component>(handler);
            if (pressHandler->DragsFromPress() && pressHandler->OnBeginDrag(pointer.data)) {
                // Both references stay set here, so Release calls OnEndDrag and then OnPointerUp,
                // and the dragging flag rules out a click.
                pointer.drag = pointer.press;
                pointer.dragging = true;
            }
        }
    }
    pointers_[id] = pointer;
}

void UiSystem::Move(Pointer& pointer, Vector2 position) {
    PointerEventData& data = pointer.data;
    data.delta = position - data.position;
    data.position = position;
    data.time = Time::unscaledTime;
    if (pointer.dragging) {
        if (PointerHandler* drag = AsHandler(pointer.drag)) drag->OnDrag(data);
        return;
    }
    // A 1080 pixel wide screen needs 21.6 pixels of travel from the press, while a 320 wide one
    // would give 6.4 and uses 8.
    const float threshold = std::max(8.0f, 0.02f * static_cast<float>(world_.GetSystem<InputSystem>().screenWidth()));
    if (pointer.dragRefused || glm::length(position - data.pressPosition) < threshold) return;
    // The search starts at the object first pressed, wherever the finger is now, so dragging on a
    // button can scroll the view around it.
    Component* handler = FindHandler(pointer.hit.get(), [](const PointerHandler& h) { return h.HandlesDrag(); });
    auto* dragHandler = handler ? dynamic_cast<PointerHandler*>(handler) : nullptr;
    if (!dragHandler || !dragHandler->OnBeginDrag(data)) {
        // One refusal holds until the finger lifts, so OnBeginDrag is not asked again on each
        // move.
        pointer.dragRefused = true;
        return;
    }
    pointer.drag = Ref<Component>(handler);
    pointer.dragging = true;
    // The drag takes the finger over: the press it started is no click.
    if (PointerHandler* press = AsHandler(pointer.press)) press->OnPointerUp(data);
    pointer.press.reset();
    // The first drag step covers the whole way from the press, so the content keeps up with the finger.
    PointerEventData first = data;
    // Pressed at x 100, moved to 110 and then to 125 with a threshold of 21.6, the step is 15 but
    // this delta is 25.
    first.delta = position - data.pressPosition;
    dragHandler->OnDrag(first);
}

void UiSystem::Release(Pointer& pointer, Vector2 position, bool click) {
    PointerEventData& data = pointer.data;
    data.delta = position - data.position;
    data.position = position;
    data.time = Time::unscaledTime;
    if (pointer.dragging) {
        if (PointerHandler* drag = AsHandler(pointer.drag)) drag->OnEndDrag(data);
    }
    PointerHandler* press = AsHandler(pointer.press);
    if (!press) return;
    press->OnPointerUp(data);
    // The finger must lift over the pressed control or something below it, so sliding off before
    // letting go cancels the click.
    if (click && !pointer.dragging && IsSelfOrBelow(RaycastAt(position), pointer.press->gameObject())) {
        // Listeners may destroy the control; only the weak reference is trusted after this.
        if (PointerHandler* still = AsHandler(pointer.press)) still->OnPointerClick(data);
    }
}

void UiSystem::ApplyTextEvents() {
    for (const TypedInput& event : world_.GetSystem<InputSystem>().typed()) {
        // Read again for each event, as a key may have ended the editing; whatever was typed after
        // it is then dropped.
        InputField* field = focused_.get();
        if (!field) return;
        if (!event.isKey) {
            field->Insert(event.text);
        } else if (event.key == Key::Backspace) {
            field->Backspace();
        } else {
            SetFocus(nullptr);
        }
    }
}

void UiSystem::SetFocus(InputField* field) {
    InputField* previous = focused_.get();
    // Choosing the field that already has focus must not report an end of editing.
    if (previous == field) return;
    focused_ = Ref<InputField>(field);
    if (previous) {
        previous->focused_ = false;
        previous->onEndEdit.Invoke(previous->text);
    }
    if (field) field->focused_ = true;
    world_.GetSystem<InputSystem>().SetTextEntry(field != nullptr);
}

}  // namespace engine
