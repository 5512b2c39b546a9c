#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_entries.h"

namespace engine {

// The colliders and bodies that take part in the simulation, each with the
// entry that records its place there, and the way from an object up its
// hierarchy to the body it belongs to. It keeps the bookkeeping only: the
// scene takes an entry out of the simulation before it asks for its erasure.
class PhysicsRegistry {
public:
    // A new entry, or null when the collider is registered already. A layer
    // outside 0 to 31 is said in one line (the collider then uses layer 0).
    ColliderEntry* Add(BoxCollider& collider);
    ColliderEntry* Find(const BoxCollider& collider) const;
    void Erase(ColliderEntry& entry);
    // A new entry, or null when the object has a body already (a second body is said in one line).
    BodyEntry* Add(Rigidbody& rigidbody);
    // The entry of this very body, if it is the one simulated on its object.
    BodyEntry* Find(const Rigidbody& rigidbody) const;
    // Erases the body and every collider's link to it.
    void Erase(BodyEntry& body);

    // The nearest body up the object's hierarchy, the object's own included.
    // Asked for every collider at every step, so it is inline.
    BodyEntry* AttachedBodyOf(const GameObject& object) const {
        for (const Transform* t = object.transform(); t && bodyFilter_ != 0; t = t->parent()) {
            const GameObject& up = *t->gameObject();
            if ((bodyFilter_ & FilterBit(up)) == 0) continue;
            if (BodyEntry* body = BodyOn(up)) return body;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<ColliderEntry>>& colliders() const { return colliders_; }
    const std::vector<std::unique_ptr<BodyEntry>>& bodies() const { return bodies_; }

private:
    using BodySlots = std::vector<std::pair<const GameObject*, BodyEntry*>>;
    // Where the object's body is or would go in bodyByObject_.
    BodySlots::const_iterator BodySlot(const GameObject& object) const;
    BodyEntry* BodyOn(const GameObject& object) const;
    // One bit of a 64-bit filter per object, so most objects are known to have
    // no body without a look into bodyByObject_.
    static std::uint64_t FilterBit(const GameObject& object) {
        const auto address = reinterpret_cast<std::uintptr_t>(&object);
        return std::uint64_t{1} << ((address >> 4 ^ address >> 10) & 63);
    }
    void RefilterBodies();

    std::vector<std::unique_ptr<ColliderEntry>> colliders_;  // in registration order
    std::unordered_map<const BoxCollider*, ColliderEntry*> colliderIndex_;
    std::vector<std::unique_ptr<BodyEntry>> bodies_;
    // Sorted by object. Bodies are few, and every collider's ancestors are
    // looked up at every step: a short sorted array beats hashing there.
    BodySlots bodyByObject_;
    std::uint64_t bodyFilter_ = 0;  // the bits of the objects in bodyByObject_
    // Fresh for every registration, so a collider enabled again is a new partner.
    std::uint64_t nextSerial_ = 1;
};

}  // namespace engine
