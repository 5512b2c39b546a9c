// Destruction: the queue of Destroy calls that take effect at the end of the
// frame or after a delay, destruction at once (hooks, systems told, the
// object unlinked) and the graveyard that keeps the memory until no frame
// hook is running.
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

// Only queues the request; ProcessDestroyQueue carries it out. A negative delay counts as 0. With
// time_ at 12.0 and a delay of 0.5 the entry falls due at 12.5.
void World::Destroy(GameObject* object, float delay) {
    if (!object || object->destroyed_) return;
    destroyQueue_.push_back({Ref<GameObject>(object), nullptr, time_ + std::max(0.0f, delay)});
}

void World::Destroy(Component* component, float delay) {
    if (!component || component->destroyed_) return;
    destroyQueue_.push_back({nullptr, Ref<Component>(component), time_ + std::max(0.0f, delay)});
}

void World::DestroyImmediate(GameObject* object) {
    if (!object || object->destroyed_) return;
    std::vector<GameObject*> subtree;
    CollectHierarchy(*object, subtree);
    // The whole subtree is marked before the first hook runs, so no hook meets a half-marked
    // hierarchy.
    for (GameObject* o : subtree) o->MarkDestroying();
    if (!object->isTemplate()) {
        // Separate passes keep the order across the subtree: every component is disabled and its
        // routines stopped before the first OnDestroy, and systems hear of it only after the last
        // one. Templates skip all of this.
        for (GameObject* o : subtree) {
            for (auto& c : o->components()) {
                c->NotifyDisable();
                routines_.StopAll(*c);
            }
        }
        for (GameObject* o : subtree) {
            // By index: OnDestroy may add components.
            for (std::size_t i = 0; i < o->components().size(); ++i) o->components()[i]->NotifyDestroy();
        }
        for (GameObject* o : subtree) {
            for (auto& c : o->components()) {
                systems_.ForEach([&](WorldSystem& system) { system.OnComponentDestroyed(*c); });
            }
            systems_.ForEach([&](WorldSystem& system) { system.OnObjectDestroyed(*o); });
        }
    }
    // Only the top is unlinked; its descendants go to the graveyard along with it.
    object->transform()->Unlink();
    for (GameObject* o : subtree) {
        o->Retire();
        auto& list = o->isTemplate() ? templates_ : objects_;
        // Moving the pointer out leaves a null in the list, so the slot_ of the other objects
        // stays right until FlushGraveyard compacts it. VisitLive skips such nulls.
        graveyard_.push_back(std::move(list[o->slot_]));
    }
    graveyardDirty_ = true;
}

void World::DestroyImmediate(Component* component) {
    if (!component || component->destroyed_) return;
    GameObject& object = *component->gameObject();
    if (component == object.transform()) {
        Log::Error("Can't destroy the Transform of '" + object.name + "'; destroy the object instead");
        return;
    }
    component->NotifyDisable();
    routines_.StopAll(*component);
    component->NotifyDestroy();
    systems_.ForEach([&](WorldSystem& system) { system.OnComponentDestroyed(*component); });
    component->Retire();
    if (auto released = object.ReleaseComponent(component)) componentGraveyard_.push_back(std::move(released));
    graveyardDirty_ = true;
}

void World::ProcessDestroyQueue() {
    // Destroying may queue more; those due now go in this same pass.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        if (destroyQueue_[i].due > time_) continue;
        // Copied because hooks run by DestroyImmediate may queue more entries and reallocate the
        // vector. With time_ at 10.0, an entry due at 10.5 waits, while a hook's Destroy without
        // delay is due at 10.0 and is reached by this same loop.
        PendingDestroy entry = destroyQueue_[i];
        // A negative due marks the entry as handled for the erase below; queued times never go
        // below time_.
        destroyQueue_[i].due = -1.0;
        if (GameObject* o = entry.object.get()) DestroyImmediate(o);
        if (Component* c = entry.component.get()) DestroyImmediate(c);
    }
    std::erase_if(destroyQueue_, [](const PendingDestroy& e) { return e.due < 0.0 || (!e.object && !e.component); });
}

void World::FlushGraveyard() {
    // While hooks are being dispatched the dirty flag stays set, so a later call does the work.
    if (!graveyardDirty_ || hooks_.dispatching()) return;
    hooks_.DropDestroyed();
    for (auto* list : {&objects_, &templates_}) {
        // Closes the gaps, then renumbers: in a list of A, null, C, object C moves from slot 2 to
        // slot 1.
        std::erase(*list, nullptr);
        for (std::size_t i = 0; i < list->size(); ++i) (*list)[i]->SetSlot(i);
    }
    graveyard_.clear();
    componentGraveyard_.clear();
    graveyardDirty_ = false;
}

void World::DestroyEverything() {
    for (GameObject* o : LiveObjects()) {
        // The list is a copy, so an earlier root's hooks may already have destroyed this one.
        // Children go with their root.
        if (!o->destroyed_ && !o->transform()->parent()) DestroyImmediate(o);
    }
    // Gathered first because DestroyImmediate moves entries out of templates_.
    std::vector<GameObject*> templates;
    for (auto& t : templates_) {
        if (t && !t->destroyed_ && !t->transform()->parent()) templates.push_back(t.get());
    }
    for (GameObject* t : templates) DestroyImmediate(t);
    FlushGraveyard();
}

}  // namespace engine
