#include "engine/physics/contact_tracker.h"

#include <algorithm>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/swept_path.h"

namespace engine {

namespace {

void Flip(std::vector<ContactPoint>& contacts) {
    for (ContactPoint& c : contacts) c.normal = -c.normal;
}

// Collects every collider a moving box crosses on its way from one pose to the next.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    SweepCallback(const PhysicsScene& owner, const ColliderEntry& moving)
        : scene(owner), self(PhysicsScene::InfoOf(moving)) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto& other = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return scene.Meet(self, scene.InfoOf(other));
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        if (ColliderEntry* other = PhysicsScene::EntryOf(*result.m_hitCollisionObject, child)) {
            btVector3 normal = result.m_hitNormalLocal;
            if (!normalInWorldSpace) normal = result.m_hitCollisionObject->getWorldTransform().getBasis() * normal;
            hits.push_back({other, ContactPoint{FromBullet(result.m_hitPointLocal), FromBullet(normal), 0.0f}});
        }
        // Keeping the closest fraction at 1 lets every hit along the way through.
        return m_closestHitFraction;
    }

    struct Hit {
        ColliderEntry* other;
        ContactPoint contact;
    };
    const PhysicsScene& scene;
    SimInfo self;
    std::vector<Hit> hits;
};

}  // namespace

std::vector<PairEvent> ContactTracker::Collect(PhysicsScene& scene) {
    current_.clear();
    ReadManifolds(scene);
    touchingBefore_.swap(touchingNow_);
    touchingNow_.clear();
    for (const Pair& pair : current_) touchingNow_.emplace_back(pair.low, pair.high);
    std::sort(touchingNow_.begin(), touchingNow_.end());
    SweepStandalonePaths(scene);
    for (const auto& entry : scene.colliders()) {
        if (entry->builtIn) SweepBody(scene, *entry);
    }

    std::sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) {
        return std::tie(x.low, x.high) < std::tie(y.low, y.high);
    });
    std::vector<Pair> merged;
    merged.reserve(current_.size());
    for (Pair& pair : current_) {
        if (!merged.empty() && merged.back().low == pair.low && merged.back().high == pair.high) {
            auto& into = merged.back().contacts;
            into.insert(into.end(), pair.contacts.begin(), pair.contacts.end());
        } else {
            merged.push_back(std::move(pair));
        }
    }
    current_.swap(merged);

    std::vector<PairEvent> entered;
    std::vector<Key> now;
    now.reserve(current_.size());
    for (Pair& pair : current_) {
        const Key key{pair.low, pair.high};
        now.push_back(key);
        if (WasTouching(key)) continue;
        entered.push_back({pair.a->ref, pair.b->ref, pair.a->trigger || pair.b->trigger, std::move(pair.contacts)});
    }
    previous_.swap(now);
    return entered;
}

bool ContactTracker::WasTouching(const Key& key) const {
    return std::binary_search(previous_.begin(), previous_.end(), key);
}

ContactTracker::Key ContactTracker::KeyOf(const ColliderEntry& a, const ColliderEntry& b) {
    return a.serial < b.serial ? Key{a.serial, b.serial} : Key{b.serial, a.serial};
}

bool ContactTracker::TouchingNow(const ColliderEntry& a, const ColliderEntry& b) const {
    return std::binary_search(touchingNow_.begin(), touchingNow_.end(), KeyOf(a, b));
}

bool ContactTracker::TouchedBefore(const ColliderEntry& a, const ColliderEntry& b) const {
    return std::binary_search(touchingBefore_.begin(), touchingBefore_.end(), KeyOf(a, b));
}

void ContactTracker::ReadManifolds(PhysicsScene& scene) {
    btDispatcher& dispatcher = *scene.collisionWorld().getDispatcher();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const int points = manifold.getNumContacts();
        if (points == 0) continue;
        const btCollisionObject& body0 = *manifold.getBody0();
        const btCollisionObject& body1 = *manifold.getBody1();
        const btManifoldPoint& first = manifold.getContactPoint(0);
        ColliderEntry* a = PhysicsScene::EntryOf(body0, first.m_index0);
        ColliderEntry* b = PhysicsScene::EntryOf(body1, first.m_index1);
        if (!a || !b) continue;

        // A dynamic body's solid contacts stay in the manifold for the solver
        // and are refreshed by Bullet. Every other manifold is emptied once
        // read, so a stale point never keeps a pair alive.
        const bool persistent = !a->trigger && !b->trigger &&
                                (PhysicsScene::IsDynamicBody(body0) || PhysicsScene::IsDynamicBody(body1));
        bool penetrating = false;
        std::vector<ContactPoint> contacts;
        contacts.reserve(static_cast<std::size_t>(points));
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& p = manifold.getContactPoint(j);
            penetrating = penetrating || p.getDistance() < 0.0f;
            contacts.push_back({FromBullet((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f),
                                FromBullet(p.m_normalWorldOnB), p.getDistance()});
        }
        if (!persistent) manifold.clearManifold();
        if (!scene.Meet(PhysicsScene::InfoOf(*a), PhysicsScene::InfoOf(*b))) continue;

        // A resting contact hovers around zero distance; once touching, a
        // persistent pair stays so while Bullet keeps any point.
        const Key key = KeyOf(*a, *b);
        if (penetrating || (persistent && WasTouching(key))) Touch(*a, *b, std::move(contacts));
    }
}

void ContactTracker::SweepStandalonePaths(PhysicsScene& scene) {
    // A fast standalone box is in the broadphase with the box of its whole
    // way (PathAabbWorld), and pairs form only between colliders that may
    // meet, so its pairs are exactly what its way can cross.
    btBroadphasePairArray& pairs = scene.collisionWorld().getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        auto* first = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        auto* second = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        SweepAgainst(scene, *first, *second);
        SweepAgainst(scene, *second, *first);
    }
}

void ContactTracker::SweepAgainst(PhysicsScene& scene, const btCollisionObject& moving, btCollisionObject& other) {
    if (moving.getUserIndex() == kGroupObject) {
        for (ColliderEntry* child : static_cast<const GroupEntry*>(moving.getUserPointer())->fast) {
            SweepEntry(scene, *child, other);
        }
        return;
    }
    if (moving.getUserIndex() != kColliderObject) return;
    auto& entry = *static_cast<ColliderEntry*>(moving.getUserPointer());
    if (entry.sweeps) SweepEntry(scene, entry, other);
}

void ContactTracker::SweepEntry(PhysicsScene& scene, ColliderEntry& entry, btCollisionObject& other) {
    // The broadphase's boxes are padded and its pairs linger a while: the
    // exact boxes tell whether the way can reach the other at all.
    btVector3 otherMin;
    btVector3 otherMax;
    other.getCollisionShape()->getAabb(other.getWorldTransform(), otherMin, otherMax);
    if (!TestAabbAgainstAabb2(entry.pathMin, entry.pathMax, otherMin, otherMax)) return;
    if (other.getUserIndex() == kColliderObject) {
        auto& partner = *static_cast<ColliderEntry*>(other.getUserPointer());
        // A trigger pair's contacts are never reported, so the sweep only
        // tells whether it touches: it does if it touches at the end of the
        // step (counted already), and so it does at the start of the way when
        // it touched at the end of the last step and the partner stayed put.
        if (entry.trigger || partner.trigger) {
            if (TouchingNow(entry, partner)) return;
            if (!partner.moved && TouchedBefore(entry, partner)) {
                Touch(entry, partner, {});
                return;
            }
        }
    }
    SweepCallback callback(scene, entry);
    btCollisionWorld::objectQuerySingle(entry.shape.get(), entry.previous, entry.world, &other,
                                        other.getCollisionShape(), other.getWorldTransform(), callback, 0.0f);
    for (auto& hit : callback.hits) Touch(entry, *hit.other, {hit.contact});
}

void ContactTracker::SweepBody(PhysicsScene& scene, ColliderEntry& entry) {
    if (!MovesBeyondItsLength(entry)) return;
    SweepCallback callback(scene, entry);
    scene.collisionWorld().convexSweepTest(entry.shape.get(), entry.previous, entry.world, callback);
    for (auto& hit : callback.hits) Touch(entry, *hit.other, {hit.contact});
}

void ContactTracker::Touch(ColliderEntry& first, ColliderEntry& second, std::vector<ContactPoint> contacts) {
    if (first.serial < second.serial) {
        current_.push_back({first.serial, second.serial, &first, &second, std::move(contacts)});
        return;
    }
    Flip(contacts);
    current_.push_back({second.serial, first.serial, &second, &first, std::move(contacts)});
}

}  // namespace engine
