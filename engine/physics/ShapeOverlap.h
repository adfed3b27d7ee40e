#pragma once
// Inside the physics module only: whether two collider shapes overlap, without contact points.
// Trigger contacts only need a yes or no, and the closed-form tests below answer it for every
// shape pair the colliders make (boxes, spheres, capsules) far cheaper than a contact manifold.
#include <cstdint>

#include <btBulletCollisionCommon.h>

namespace engine::physics {

// A collider's shape where it is now, in the form the tests take: a segment with a radius
// (spheres and capsules) or a box.
struct Solid {
  enum class Kind : std::uint8_t { Segment, Box, Other } kind = Kind::Other;
  btScalar radius = 0;
  btVector3 p0{0, 0, 0}, p1{0, 0, 0};  // segment ends; a box's centre in p0
  btVector3 half{0, 0, 0};
  btMatrix3x3 axes;  // columns are a box's axes
};

Solid solidOf(const btCollisionShape& shape, const btTransform& pose);
// The solid's bounding box; false for a shape of another kind.
bool solidBounds(const Solid& solid, btVector3& min, btVector3& max);

// Touching surfaces count as overlapping. A shape of another kind counts as touching (callers
// check bounding boxes first).
bool solidsTouch(const Solid& a, const Solid& b);

}  // namespace engine::physics
