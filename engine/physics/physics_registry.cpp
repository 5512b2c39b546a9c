/*
 * Owns the collider and body entries and finds them by component or by object. Entries are held by
 * unique_ptr, so the bare pointers in the indexes and in other entries survive growth of the
 * vectors, but not Erase; the indexes and the body filter therefore change along with the lists.
 */
#include "engine/physics/physics_registry.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/layer_matrix.h"

namespace engine {

ColliderEntry* PhysicsRegistry::Add(BoxCollider& collider) {
    if (colliderIndex_.contains(&collider)) return nullptr;
    GameObject& object = *collider.gameObject();
    if (!LayerMatrix::IsValid(object.layer)) {
        Log::Warning("Physics: '" + object.name + "' is on layer " + std::to_string(object.layer) +
                     ", outside 0 to 31; its collider uses layer 0");
    }
    auto entry = std::make_unique<ColliderEntry>();
    entry->ref = Ref<BoxCollider>(&collider);
    entry->collider = &collider;
    entry->object = &object;
    entry->serial = nextSerial_++;
    colliderIndex_.emplace(&collider, entry.get());
    colliders_.push_back(std::move(entry));
    return colliders_.back().get();
}

ColliderEntry* PhysicsRegistry::Find(const BoxCollider& collider) const {
    const auto it = colliderIndex_.find(&collider);
    return it == colliderIndex_.end() ? nullptr : it->second;
}

void PhysicsRegistry::Erase(ColliderEntry& entry) {
    // The key is read from the entry, so this comes before the line that frees it.
    colliderIndex_.erase(entry.collider);
    std::erase_if(colliders_, [&entry](const auto& e) { return e.get() == &entry; });
}

BodyEntry* PhysicsRegistry::Add(Rigidbody& rigidbody) {
    GameObject& object = *rigidbody.gameObject();
    const auto slot = BodySlot(object);
    if (slot != bodyByObject_.end() && slot->first == &object) {
        if (slot->second->rigidbody != &rigidbody) {
            Log::Warning("Physics: '" + object.name + "' has more than one Rigidbody; only the first is simulated");
        }
        return nullptr;
    }
    auto body = std::make_unique<BodyEntry>();
    body->ref = Ref<Rigidbody>(&rigidbody);
    body->rigidbody = &rigidbody;
    body->object = &object;
    // `slot` is the first place not below the object, so inserting there keeps the array sorted
    // for the binary search.
    bodyByObject_.insert(slot, {&object, body.get()});
    RefilterBodies();
    bodies_.push_back(std::move(body));
    return bodies_.back().get();
}

BodyEntry* PhysicsRegistry::Find(const Rigidbody& rigidbody) const {
    BodyEntry* body = BodyOn(*rigidbody.gameObject());
    // A second Rigidbody on the object has no entry, so it gets null here and removing it leaves
    // the first simulated.
    return body && body->rigidbody == &rigidbody ? body : nullptr;
}

void PhysicsRegistry::Erase(BodyEntry& body) {
    // The scene's Refresh reuses an `attached` on the collider's own object without looking again,
    // so these links must go before the body is freed.
    for (auto& entry : colliders_) {
        if (entry->attached == &body) entry->attached = nullptr;
        if (entry->owner == &body) entry->owner = nullptr;
    }
    bodyByObject_.erase(BodySlot(*body.object));
    RefilterBodies();
    std::erase_if(bodies_, [&body](const auto& b) { return b.get() == &body; });
}

PhysicsRegistry::BodySlots::const_iterator PhysicsRegistry::BodySlot(const GameObject& object) const {
    // std::less orders unrelated pointers consistently, which a plain < does not promise.
    return std::lower_bound(bodyByObject_.begin(), bodyByObject_.end(), &object,
                            [](const auto& slot, const GameObject* o) { return std::less<>()(slot.first, o); });
}

BodyEntry* PhysicsRegistry::BodyOn(const GameObject& object) const {
    const auto it = BodySlot(object);
    return it == bodyByObject_.end() || it->first != &object ? nullptr : it->second;
}

void PhysicsRegistry::RefilterBodies() {
    // Built anew because objects can share a bit, and clearing one could hide another's body:
    // addresses 0x10 and 0x400 both give bit 1.
    bodyFilter_ = 0;
    for (const auto& [object, body] : bodyByObject_) bodyFilter_ |= FilterBit(*object);
}

}  // namespace engine
