#pragma once
// Inside the physics module only: the shapes the queries sweep and test, made once per world and
// resized for each query, and the buffer an overlap query collects into, which keeps its capacity
// from one query to the next. A query therefore allocates nothing once the buffer has grown to
// the most colliders one query has met.
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/PhysicsWorld.h"

namespace engine::physics {

// Bullet's capsule keeps its size in fields that only it and its subclasses set; this one sets
// them the way the capsule's constructor does, so it can take any size.
class ResizableCapsule : public btCapsuleShape {
 public:
  ResizableCapsule() : btCapsuleShape(1.0f, 1.0f) {}
  // `height` is the length of the axis between the two end spheres' centres, as for the constructor.
  void resize(btScalar radius, btScalar height) {
    m_collisionMargin = radius;
    m_implicitShapeDimensions.setValue(radius, 0.5f * height, radius);
  }
};

struct QueryProbe {
  ResizableCapsule capsule;
  btSphereShape sphere{1.0f};
  // Stands for the probe shape in contact tests; it is never added to the world.
  btCollisionObject object;
  // One entry per collider the last overlap query touched, its deepest contact.
  std::vector<Penetration> found;

  QueryProbe() { object.setUserIndex(-1); }

  // The capsule between two sphere centres (a sphere when they coincide), placed there; returns
  // the shape, which stays valid until the next query shapes the probe again.
  btConvexShape& shape(const btVector3& p0, const btVector3& p1, float radius, btTransform& pose) {
    const btVector3 axis = p1 - p0;
    const btScalar length = axis.length();
    pose.setIdentity();
    pose.setOrigin((p0 + p1) * 0.5f);
    if (length < 1e-6f) {
      sphere.setUnscaledRadius(radius);
      return sphere;
    }
    capsule.resize(radius, length);
    pose.setRotation(shortestArcQuat(btVector3(0, 1, 0), axis / length));
    return capsule;
  }
};

}  // namespace engine::physics
