#include "bench/physics/raw_bullet_scene.h"

#include <algorithm>

namespace physics_bench {

namespace {
// Bullet needs group and mask to match both ways: mover against fixed gives 1 & 1 and 2 & 2, but
// two movers give 1 & 2 = 0 and never pair.
constexpr int kMoving = 1;
constexpr int kFixed = 2;
}  // namespace

RawBulletScene::RawBulletScene() {
    world_.setGravity(btVector3(0, -9.81f, 0));
    // Pairs found once per step, tree against tree, instead of one query per
    // moved box; and only the boxes of awake objects refreshed each step
    // (static ones sleep from the start and keep theirs).
    broadphase_.m_deferedcollide = true;
    world_.setForceUpdateAllAabbs(false);
}

RawBulletScene::~RawBulletScene() {
    // The bodies and shapes are declared after world_ and so die before it, which would leave it
    // holding dangling pointers.
    for (auto& object : objects_) world_.removeRigidBody(object.get());
}

btRigidBody& RawBulletScene::Make(const engine::Vector3& position, const engine::Vector3& size, int flags, int group,
                                  int mask) {
    shapes_.push_back(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shapes_.back().get());
    objects_.push_back(std::make_unique<btRigidBody>(info));
    btRigidBody& object = *objects_.back();
    object.setCollisionFlags(object.getCollisionFlags() | flags);
    const btTransform pose(btQuaternion::getIdentity(), btVector3(position.x, position.y, position.z));
    object.setWorldTransform(pose);
    object.setInterpolationWorldTransform(pose);
    world_.addRigidBody(&object, group, mask);
    return object;
}

int RawBulletScene::AddMover(const engine::Vector3& position, const engine::Vector3& size) {
    btRigidBody& object = Make(position, size, btCollisionObject::CF_KINEMATIC_OBJECT, kMoving, kFixed);
    // A kinematic body moved by the caller never sleeps, as Bullet's manual asks.
    object.setActivationState(DISABLE_DEACTIVATION);
    movers_.push_back(&object);
    return static_cast<int>(movers_.size()) - 1;
}

void RawBulletScene::AddFixed(const engine::Vector3& position, const engine::Vector3& size, bool trigger) {
    // Mass 0 and no kinematic flag: a static object, put to sleep as it is added.
    Make(position, size, trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0, kFixed, kMoving);
}

void RawBulletScene::Move(int mover, const engine::Vector3& position) {
    btRigidBody& object = *movers_[static_cast<std::size_t>(mover)];
    object.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(position.x, position.y, position.z)));
}

int RawBulletScene::Step(float dt) {
    world_.stepSimulation(dt, 0, dt);
    now_.clear();
    const int count = dispatcher_.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold& manifold = *dispatcher_.getManifoldByIndexInternal(i);
        // Manifolds can also hold points of boxes that are close but apart, so only a negative
        // distance counts.
        bool penetrating = false;
        for (int j = 0; j < manifold.getNumContacts(); ++j) {
            penetrating = penetrating || manifold.getContactPoint(j).getDistance() < 0.0f;
        }
        // Nothing here has a contact response, so every manifold is emptied
        // once read and a stale point never keeps a pair alive.
        manifold.clearManifold();
        if (!penetrating) continue;
        const void* a = manifold.getBody0();
        const void* b = manifold.getBody1();
        // The lower address goes first, so a pair has one key whichever order Bullet reports.
        now_.push_back(a < b ? Key{a, b} : Key{b, a});
    }
    // Sorting serves unique, which drops only adjacent repeats, and the binary search in the next
    // step.
    std::sort(now_.begin(), now_.end());
    now_.erase(std::unique(now_.begin(), now_.end()), now_.end());
    int entered = 0;
    for (const Key& key : now_) {
        if (!std::binary_search(previous_.begin(), previous_.end(), key)) ++entered;
    }
    previous_.swap(now_);
    return entered;
}

}  // namespace physics_bench
