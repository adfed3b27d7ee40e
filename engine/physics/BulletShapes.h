#pragma once
// Inside the physics module only: the Bullet shape of a collider and where it lies in the world.
#include <memory>
#include <string>

#include <btBulletCollisionCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace engine {

class Log;

namespace physics {

struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
};
// The same composition as Transform's matrices, in one walk up the parents.
Pose worldPose(const Transform& t);
// Most colliders sit on objects without a parent: their local pose is the world pose.
inline Pose poseOf(const Transform& t) {
  return t.parent() ? worldPose(t) : Pose{t.localPosition(), t.localRotation(), t.localScale()};
}

inline btVector3 toBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }

// Where the Bullet shape of a collider with this pose and centre lies.
inline btTransform shapePose(const Pose& pose, const glm::vec3& center) {
  const glm::vec3 origin =
      center == glm::vec3(0.0f) ? pose.position : pose.position + pose.rotation * (center * pose.scale);
  return btTransform(toBt(pose.rotation), toBt(origin));
}

// Builds the Bullet shape for `desc` under `scale`. Bad dimensions (negative, not finite, a capsule
// direction outside 0..2) are an error line naming the object, and the shape is made usable.
std::unique_ptr<btCollisionShape> makeShape(const ColliderShape& desc, const glm::vec3& scale, Log& log,
                                            const std::string& objectName);

}  // namespace physics
}  // namespace engine
