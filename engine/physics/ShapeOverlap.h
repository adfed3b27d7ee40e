#pragma once
// Inside the physics module only: whether two collider shapes overlap, without contact points.
// Trigger contacts only need a yes or no, and the closed-form tests below answer it for every
// shape pair the colliders make (boxes, spheres, capsules) far cheaper than a contact manifold.
#include <btBulletCollisionCommon.h>

namespace engine::physics {

enum class Touch { No, Yes, Unknown };

// Touching surfaces count as overlapping. Unknown for a shape that is not a box, sphere or
// capsule.
Touch shapesTouch(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                  const btTransform& poseB);

}  // namespace engine::physics
