/*
 * Copies components straight across, with no change of axes or units.
 */
#pragma once
// Conversions between our math types and Bullet's.
#include <LinearMath/btTransform.h>

#include "engine/core/Math.h"

namespace vh {

inline btVector3 toBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 toVec3(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion toBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
// Quat takes w first, Bullet's constructor last; mixing the orders would give a different
// rotation.
inline Quat toQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform toBt(const Vec3& p, const Quat& q) { return btTransform(toBt(q), toBt(p)); }

}  // namespace vh
