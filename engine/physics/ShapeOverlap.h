#pragma once
// Inside the physics module only: whether two collider shapes overlap, without contact points.
// Trigger contacts only need a yes or no, and the closed-form tests below answer it for every
// shape pair the colliders make (boxes, spheres, capsules) far cheaper than a contact manifold.
#include <cstdint>

#include <btBulletCollisionCommon.h>

namespace engine::physics {

// A collider's shape where it is now, in the form the tests take: a segment with a radius
// (spheres and capsules) or a box. One cache line: the trigger pass reads two per candidate pair.
struct alignas(64) Solid {
  enum class Kind : std::uint8_t { Segment, Box, Other } kind = Kind::Other;
  float p0[3] = {0, 0, 0};  // segment start; a box's centre
  float p1[3] = {0, 0, 0};  // segment end; a box's half extents
  union {
    float radius;  // segments
    float axes[9];  // boxes: the rotation, row by row (its columns are the box's axes)
  };
  Solid() : axes{} {}

  btVector3 start() const { return {p0[0], p0[1], p0[2]}; }
  btVector3 end() const { return {p1[0], p1[1], p1[2]}; }
  btMatrix3x3 basis() const {
    return {axes[0], axes[1], axes[2], axes[3], axes[4], axes[5], axes[6], axes[7], axes[8]};
  }
};
static_assert(sizeof(Solid) == 64);

// What the tests need of a Bullet shape, read once when the shape is made.
struct SolidDimensions {
  Solid::Kind kind = Solid::Kind::Other;
  int axis = 1;            // a capsule's
  btScalar radius = 0;     // spheres and capsules
  btScalar halfHeight = 0; // capsules: half the segment
  btVector3 half{0, 0, 0}; // boxes, with the margin
};

SolidDimensions dimensionsOf(const btCollisionShape& shape);
Solid solidOf(const SolidDimensions& shape, const btTransform& pose);
// The solid's bounding box; false for a shape of another kind.
bool solidBounds(const Solid& solid, btVector3& min, btVector3& max);

// Touching surfaces count as overlapping. A shape of another kind counts as touching (callers
// check bounding boxes first).
bool solidsTouch(const Solid& a, const Solid& b);

}  // namespace engine::physics
