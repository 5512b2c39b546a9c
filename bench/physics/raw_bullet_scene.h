#pragma once

// The same work as the engine's physics scene, done with Bullet alone at the
// settings a careful user of Bullet would pick, as the baseline of the
// physics benchmarks: kinematic boxes moved by pose (never sleeping, as
// Bullet asks of kinematic bodies), fixed boxes as static objects (mass 0,
// asleep from the start, so Bullet leaves their boxes alone), solid or
// trigger (no contact response), explicit group and mask so moving boxes
// meet only fixed ones, deferred pair finding in the broadphase (one
// tree-against-tree pass per step instead of a query per moved box), only
// awake objects' boxes refreshed, one step of exactly dt, and the pairs that
// began touching found by diffing the dispatcher's manifolds with the step
// before -- the enters the engine reports, which the benchmark compares.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace physics_bench {

class RawBulletScene {
public:
    RawBulletScene();
    ~RawBulletScene();
    RawBulletScene(const RawBulletScene&) = delete;
    RawBulletScene& operator=(const RawBulletScene&) = delete;

    // Returns the index of the moving box.
    int AddMover(const engine::Vector3& position, const engine::Vector3& size);
    void AddFixed(const engine::Vector3& position, const engine::Vector3& size, bool trigger);

    void Move(int mover, const engine::Vector3& position);
    // Steps by dt and returns how many pairs began touching.
    int Step(float dt);

private:
    btRigidBody& Make(const engine::Vector3& position, const engine::Vector3& size, int flags, int group, int mask);

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    std::vector<std::unique_ptr<btBoxShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> objects_;
    std::vector<btRigidBody*> movers_;
    using Key = std::pair<const void*, const void*>;
    std::vector<Key> previous_;  // sorted
    std::vector<Key> now_;
};

}  // namespace physics_bench
