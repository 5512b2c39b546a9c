#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"

class btCollisionObject;

namespace engine {

class PhysicsScene;
struct ColliderEntry;

// A pair of colliders that began touching. Normals point from b towards a.
struct PairEvent {
    Ref<BoxCollider> a;
    Ref<BoxCollider> b;
    bool trigger = false;
    std::vector<ContactPoint> contacts;
};

// Compares the touching pairs of each step with those of the step before.
class ContactTracker {
public:
    std::vector<PairEvent> Collect(PhysicsScene& scene);

private:
    struct Pair {
        std::uint64_t low = 0, high = 0;  // the two registration serials
        ColliderEntry* a = nullptr;       // the lower serial
        ColliderEntry* b = nullptr;
        std::vector<ContactPoint> contacts;
    };
    using Key = std::pair<std::uint64_t, std::uint64_t>;

    void ReadManifolds(PhysicsScene& scene);
    // Sweeps fast boxes from the last step's pose to this one, so they meet
    // what they passed on the way: standalone and grouped ones against the
    // broadphase's pairs of their way, dynamic bodies' boxes through the whole world.
    void SweepStandalonePaths(PhysicsScene& scene);
    void SweepAgainst(PhysicsScene& scene, const btCollisionObject& moving, btCollisionObject& other);
    // Sweeps one fast box (standalone, or a group's child) against another object.
    void SweepEntry(PhysicsScene& scene, ColliderEntry& entry, btCollisionObject& other);
    void SweepBody(PhysicsScene& scene, ColliderEntry& entry);
    // Contacts are given as seen from `first`.
    void Touch(ColliderEntry& first, ColliderEntry& second, std::vector<ContactPoint> contacts);
    bool WasTouching(const Key& key) const;
    static Key KeyOf(const ColliderEntry& a, const ColliderEntry& b);
    // The pair touches at the end of this step, as the manifolds say.
    bool TouchingNow(const ColliderEntry& a, const ColliderEntry& b) const;
    // The manifolds said so at the end of the step before.
    bool TouchedBefore(const ColliderEntry& a, const ColliderEntry& b) const;

    std::vector<Key> previous_;  // sorted
    std::vector<Pair> current_;
    std::vector<Key> touchingNow_;     // sorted
    std::vector<Key> touchingBefore_;  // sorted
};

}  // namespace engine
