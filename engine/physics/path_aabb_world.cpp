/*
 * Replaces two passes Bullet makes over its collision objects in a step: recording kinematic
 * velocities, then refreshing broadphase boxes. Both read flags and boxes that the scene wrote
 * into the collider and group entries before it called stepSimulation, so placing must come first.
 * An object's user index tells which entry type its user pointer may be cast to.
 */
#include "engine/physics/path_aabb_world.h"

#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_entries.h"

namespace engine {

void PathAabbWorld::updateAabbs() {
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        btVector3 min;
        btVector3 max;
        if (object->getUserIndex() == kColliderObject) {
            auto& entry = *static_cast<ColliderEntry*>(object->getUserPointer());
            // One that kept its pose did not move at all.
            const bool path = entry.moved && entry.sweeps;
            if (path) {
                m_broadphasePairCache->setAabb(object->getBroadphaseHandle(), entry.pathMin - threshold,
                                               entry.pathMax + threshold, m_dispatcher1);
            } else if (entry.moved || entry.pathInBroadphase) {
                // A still collider whose last box covered its way needs one more update to shrink
                // to its end pose: sweeping in step 5 and still in step 6, it comes here in 6, and
                // in step 7 its box is left alone.
                updateSingleAabb(object);
            }
            entry.pathInBroadphase = path;
            continue;
        }
        if (object->getUserIndex() == kGroupObject) {
            const auto& group = *static_cast<const GroupEntry*>(object->getUserPointer());
            if (!group.fast.empty()) {
                object->getCollisionShape()->getAabb(object->getWorldTransform(), min, max);
                // The compound's box holds the end poses; a way starting at x = -10 stretches a
                // group spanning 0 to 4 to -10 to 4, before the threshold.
                for (const ColliderEntry* child : group.fast) {
                    min.setMin(child->pathMin);
                    max.setMax(child->pathMax);
                }
                m_broadphasePairCache->setAabb(object->getBroadphaseHandle(), min - threshold, max + threshold,
                                               m_dispatcher1);
                continue;
            }
        }
        if (m_forceUpdateAllAabbs || object->isActive()) updateSingleAabb(object);
    }
}

void PathAabbWorld::saveKinematicState(btScalar timeStep) {
    const bool sameStep = timeStep == lastStep_;
    lastStep_ = timeStep;
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
        if (!body || body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject()) continue;
        // The first still step is not skipped: it has to replace the last move's velocity with
        // zero.
        if (sameStep && body->getUserIndex() == kColliderObject &&
            static_cast<const ColliderEntry*>(body->getUserPointer())->stillForTwoSteps) {
            continue;
        }
        SaveKinematicState(*body, timeStep);
    }
}

void PathAabbWorld::SaveKinematicState(btRigidBody& body, btScalar timeStep) {
    const btTransform& from = body.getInterpolationWorldTransform();
    const btTransform& to = body.getWorldTransform();
    if (timeStep == 0.0f || body.getMotionState() || !Unturned(from.getBasis()) || !Unturned(to.getBasis())) {
        body.saveKinematicState(timeStep);
        return;
    }
    // Unturned at both poses, the body only shifted: Bullet's turn between
    // two identity bases comes to exactly none, so what it would work out is
    // the shift over the step and no spin.
    const btVector3 linear = (to.getOrigin() - from.getOrigin()) / timeStep;
    const btVector3 angular(0.0f, 0.0f, 0.0f);
    body.setLinearVelocity(linear);
    body.setAngularVelocity(angular);
    body.setInterpolationLinearVelocity(linear);
    body.setInterpolationAngularVelocity(angular);
    // The next step measures its shift from this pose. `from` refers to this same transform, so
    // the subtraction comes first: x going from 1 to 1.5 in 0.02 gives 25.
    body.setInterpolationWorldTransform(to);
}

}  // namespace engine
