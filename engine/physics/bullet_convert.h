#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace engine {

inline btVector3 ToBullet(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBullet(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Vector3 FromBullet(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline Quaternion FromBullet(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
// Whether the basis is exactly the identity (an unturned pose), element by element.
inline bool Unturned(const btMatrix3x3& b) {
    return b[0].x() == 1.0f && b[1].y() == 1.0f && b[2].z() == 1.0f && b[0].y() == 0.0f && b[0].z() == 0.0f &&
           b[1].x() == 0.0f && b[1].z() == 0.0f && b[2].x() == 0.0f && b[2].y() == 0.0f;
}

// The transform's world pose, without its scale. An unturned one (most of
// them) has the identity basis that Bullet would work out from its rotation.
inline btTransform PoseOf(const Transform& t) {
    const Quaternion rotation = t.rotation();
    if (rotation == IdentityRotation()) return btTransform(btMatrix3x3::getIdentity(), ToBullet(t.position()));
    return btTransform(ToBullet(rotation), ToBullet(t.position()));
}

}  // namespace engine
