/*
 * Turns a chain of transforms into one world pose, and a collider's description plus world scale
 * into a Bullet shape. The scale is baked into the shape's dimensions, so a change of scale needs
 * a new shape. Sizes that cannot be used are logged and replaced, and the results are held at or
 * above a small minimum.
 */
#include "engine/physics/BulletShapes.h"

#include <algorithm>
#include <cmath>

#include "engine/services/Log.h"

namespace engine::physics {

namespace {

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

const char* kindName(ColliderShape::Kind kind) {
  switch (kind) {
    case ColliderShape::Kind::Box: return "BoxCollider";
    case ColliderShape::Kind::Sphere: return "SphereCollider";
    case ColliderShape::Kind::Capsule: return "CapsuleCollider";
  }
  return "Collider";
}

}  // namespace

Pose worldPose(const Transform& t) {
  const Transform* parent = t.parent();
  if (!parent) return {t.localPosition(), t.localRotation(), t.localScale()};
  const Pose p = worldPose(*parent);
  // The parent's scale and rotation act on the local offset before its position is added:
  // unrotated, a parent at x = 10 with scale 2 puts a child at local x = 3 at 16.
  return {p.position + p.rotation * (p.scale * t.localPosition()), p.rotation * t.localRotation(),
          p.scale * t.localScale()};
}

std::unique_ptr<btCollisionShape> makeShape(const ColliderShape& desc, const glm::vec3& scale, Log& log,
                                            const std::string& objectName) {
  constexpr float kMin = 1e-4f;
  const glm::vec3 s = glm::abs(scale);
  glm::vec3 dims = desc.size;
  if (!finite(dims) || dims.x < 0 || dims.y < 0 || dims.z < 0) {
    log.error(std::string(kindName(desc.kind)) + " on '" + objectName +
              "' has a negative or invalid size; using its absolute value");
    // One component that is not finite replaces all three, since abs() would leave NaN or infinity
    // in place.
    dims = finite(dims) ? glm::abs(dims) : glm::vec3(kMin);
  }
  switch (desc.kind) {
    case ColliderShape::Kind::Box: {
      const glm::vec3 half = glm::max(dims * s * 0.5f, glm::vec3(kMin));
      auto box = std::make_unique<btBoxShape>(toBt(half));
      // A thin box gets a smaller margin, so that it stays within the half extents: a smallest
      // half of 0.02 gives 0.01, not 0.04.
      box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
      return box;
    }
    case ColliderShape::Kind::Sphere:
      // A sphere has a single radius, so the largest axis scale decides it.
      return std::make_unique<btSphereShape>(std::max(dims.x * std::max({s.x, s.y, s.z}), kMin));
    case ColliderShape::Kind::Capsule: {
      int axis = desc.axis;
      if (axis < 0 || axis > 2) {
        log.error("CapsuleCollider on '" + objectName + "' has direction " + std::to_string(axis) +
                  "; it must be 0 (x), 1 (y) or 2 (z). Using y");
        axis = 1;
      }
      const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
      const float radius = std::max(dims.x * across, kMin);
      // Bullet's capsule length leaves out the caps: height 2 with radius 0.5 at scale 1 gives 1,
      // and height 0.8 is clamped to 0.
      const float length = std::max(dims.y * s[axis] - 2.0f * radius, 0.0f);
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, length);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, length);
      return std::make_unique<btCapsuleShape>(radius, length);
    }
  }
  return nullptr;
}

}  // namespace engine::physics
