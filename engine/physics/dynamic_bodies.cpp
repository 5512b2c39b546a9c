/*
 * Keeps a Bullet body in step with each dynamic Rigidbody and its transform. Within a step,
 * Refresh settles the role and empties the collider list, Build makes the body from the refilled
 * list, Place pushes outside changes in, and WriteBack copies the result out after the simulation.
 * The entry remembers the settings and pose last exchanged, so later calls pass on only what
 * differs. Build, Place and WriteBack are for dynamic entries; Place and WriteBack need a built
 * body.
 */
#include "engine/physics/dynamic_bodies.h"

#include <algorithm>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/bullet_objects.h"
#include "engine/physics/layer_matrix.h"

namespace engine {

namespace {

// Bullet treats zero mass as static, so a mass of zero or less is raised to this.
constexpr float kMinimumMass = 0.0001f;

// Gives 0 for a frozen axis and 1 for a free one: with only y frozen the result is (1, 0, 1).
btVector3 FreeAxes(RigidbodyConstraints set, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
    return btVector3(HasConstraint(set, x) ? 0.0f : 1.0f, HasConstraint(set, y) ? 0.0f : 1.0f,
                     HasConstraint(set, z) ? 0.0f : 1.0f);
}

}  // namespace

void DynamicBodies::Refresh(BodyEntry& body) {
    Rigidbody& rigidbody = *body.rigidbody;
    // Only this step's list is emptied; builtChildren still names the colliders in the existing
    // body, which TearDown needs.
    body.children.clear();
    const int layer = LayerMatrix::UsedLayer(body.object->layer);
    const bool dynamic = !rigidbody.isKinematic;
    if (dynamic != body.dynamic || layer != body.layer) TearDown(body);
    if (!dynamic) {
        // The entry still holds the old role here, so the velocity is zeroed only in the step that
        // turns a dynamic body kinematic.
        if (body.dynamic) rigidbody.RecordVelocity(Vector3(0.0f));
        rigidbody.DropPushes();
    }
    body.dynamic = dynamic;
    body.layer = layer;
}

void DynamicBodies::Build(BodyEntry& body) {
    // The old body must leave the world before the loop below replaces shapes it points to.
    // TearDown also marks its former colliders changed, so their shapes are made anew.
    TearDown(body);
    btScalar smallest = BT_LARGE_FLOAT;
    for (ColliderEntry* child : body.children) {
        if (child->changed || !child->shape) child->shape = std::make_unique<btBoxShape>(child->halfExtents);
        child->changed = false;
        child->builtIn = &body;
        smallest = std::min(smallest, child->halfExtents[child->halfExtents.minAxis()]);
    }
    body.builtChildren = body.children;
    // A body's own shape is centred on its origin, so even a single box needs the compound when it
    // has an offset.
    if (body.children.size() == 1 && body.children.front()->offset.isZero()) {
        body.shape = body.children.front()->shape.get();
    } else {
        body.compound = std::make_unique<btCompoundShape>(false);
        for (ColliderEntry* child : body.children) {
            body.compound->addChildShape(btTransform(btQuaternion::getIdentity(), child->offset), child->shape.get());
        }
        body.shape = body.compound.get();
    }

    // The mass is a nonzero placeholder that makes the body dynamic from the start; ApplySettings
    // puts in the real one.
    btRigidBody::btRigidBodyConstructionInfo info(kMinimumMass, nullptr, body.shape);
    body.body = std::make_unique<btRigidBody>(info);
    btRigidBody& rigid = *body.body;
    rigid.setUserPointer(&body);
    rigid.setUserIndex(kBodyObject);
    const Transform& transform = *body.object->transform();
    const btTransform pose = PoseOf(transform);
    rigid.setWorldTransform(pose);
    rigid.setInterpolationWorldTransform(pose);
    // Continuous detection scales with the thinnest half extent: for (0.5, 0.1, 2) the threshold
    // is 0.1 and the sphere radius 0.05. Without colliders, smallest would still be
    // BT_LARGE_FLOAT.
    if (!body.children.empty()) {
        rigid.setCcdMotionThreshold(smallest);
        rigid.setCcdSweptSphereRadius(smallest * 0.5f);
    }
    AddToWorld(world_, rigid);
    // Comes after AddToWorld, because adding a body gives it the world's gravity, and before the
    // velocity, which needs the new linear factor.
    ApplySettings(body, true);
    rigid.setLinearVelocity(ToBullet(body.rigidbody->velocity()) * rigid.getLinearFactor());
    // Recording the pose keeps the next Place from taking it for an outside move.
    body.writtenPosition = transform.position();
    body.writtenRotation = transform.rotation();
}

// Also works on an entry with no body. The body goes before the compound it points to, while the
// box shapes stay with their colliders.
void DynamicBodies::TearDown(BodyEntry& body) {
    if (body.body) world_.removeRigidBody(body.body.get());
    body.body.reset();
    body.compound.reset();
    body.shape = nullptr;
    for (ColliderEntry* child : body.builtChildren) {
        child->builtIn = nullptr;
        child->changed = true;
    }
    body.builtChildren.clear();
}

void DynamicBodies::ApplySettings(BodyEntry& body, bool all) {
    const Rigidbody& settings = *body.rigidbody;
    btRigidBody& rigid = *body.body;
    const float mass = std::max(settings.mass, kMinimumMass);
    if (all || mass != body.builtMass) {
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        // A body without colliders keeps zero inertia, which Bullet turns into zero inverse
        // inertia, so torques cannot spin it.
        if (!body.builtChildren.empty()) body.shape->calculateLocalInertia(mass, inertia);
        rigid.setMassProps(mass, inertia);
        rigid.updateInertiaTensor();
        body.builtMass = mass;
    }
    if (all || settings.useGravity != body.builtGravity) {
        // Without the flag the world would hand its gravity back to the body.
        if (settings.useGravity) {
            rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            rigid.setGravity(world_.getGravity());
        } else {
            rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            rigid.setGravity(btVector3(0.0f, 0.0f, 0.0f));
        }
        body.builtGravity = settings.useGravity;
    }
    if (all || settings.constraints != body.builtConstraints) {
        using C = RigidbodyConstraints;
        const btVector3 linear = FreeAxes(settings.constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ);
        const btVector3 angular = FreeAxes(settings.constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ);
        rigid.setLinearFactor(linear);
        rigid.setAngularFactor(angular);
        // The factors scale only later pushes, so motion already under way is cut here: with y
        // frozen, (3, -2, 0) becomes (3, 0, 0).
        rigid.setLinearVelocity(rigid.getLinearVelocity() * linear);
        rigid.setAngularVelocity(rigid.getAngularVelocity() * angular);
        body.builtConstraints = settings.constraints;
    }
}

void DynamicBodies::Place(BodyEntry& body) {
    Rigidbody& settings = *body.rigidbody;
    btRigidBody& rigid = *body.body;
    const Transform& transform = *body.object->transform();
    const Vector3 position = transform.position();
    const Quaternion rotation = transform.rotation();
    // Moved by a tween, a script or a moving parent since the last write-back.
    if (position != body.writtenPosition || rotation != body.writtenRotation) {
        const btTransform pose(ToBullet(rotation), ToBullet(position));
        rigid.setWorldTransform(pose);
        rigid.setInterpolationWorldTransform(pose);
    }
    ApplySettings(body, false);
    // An empty optional means no velocity was asked for, so the simulated one carries on; a zero
    // velocity is a real request to stop.
    if (const std::optional<Vector3> velocity = settings.TakeSetVelocity()) {
        rigid.setLinearVelocity(ToBullet(*velocity) * rigid.getLinearFactor());
    }
    const Vector3 force = settings.TakeForce();
    if (force != Vector3(0.0f)) rigid.applyCentralForce(ToBullet(force));
}

void DynamicBodies::WriteBack(BodyEntry& body) {
    const btTransform& pose = body.body->getWorldTransform();
    Transform& transform = *body.object->transform();
    transform.SetPosition(FromBullet(pose.getOrigin()));
    transform.SetRotation(FromBullet(pose.getRotation()));
    // Reads the transform again instead of keeping Bullet's values, since conversion through a
    // parent may round them and Place would then see a move.
    body.writtenPosition = transform.position();
    body.writtenRotation = transform.rotation();
    body.rigidbody->RecordVelocity(FromBullet(body.body->getLinearVelocity()));
}

}  // namespace engine
