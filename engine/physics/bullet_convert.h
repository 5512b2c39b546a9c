#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace engine {

inline btVector3 ToBullet(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBullet(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Vector3 FromBullet(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline Quaternion FromBullet(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
// The transform's world pose, without its scale. An unturned one (most of
// them) has the identity basis that Bullet would work out from its rotation.
inline btTransform PoseOf(const Transform& t) {
    const Quaternion rotation = t.rotation();
    if (rotation == IdentityRotation()) return btTransform(btMatrix3x3::getIdentity(), ToBullet(t.position()));
    return btTransform(ToBullet(rotation), ToBullet(t.position()));
}

}  // namespace engine
