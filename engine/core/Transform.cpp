/*
 * Holds a pose relative to the parent and works out world values on request by walking the parent
 * links, so a read costs more the deeper the object sits. World setters convert their value
 * through the parent and store the local result. poseChanged and setParent take the next number
 * from the World's pose clock, and worldPoseStamp combines these numbers along the chain.
 * setParent also keeps the child lists, the scene and the watchers in step with the new link.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {
float wrap360(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a < 0.0f) a += 360.0f;
  // Values just under a full turn become 0: -90 gives 270, but -0.000001 plus 360 rounds to 360 in
  // float, which would fall outside the range.
  if (a >= 360.0f - 1e-4f) a = 0.0f;
  return a;
}
}  // namespace

glm::quat quatFromEuler(const glm::vec3& d) {
  const glm::vec3 r = glm::radians(d);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // Applied to a vector, this turns about z first, then x, then y. eulerFromQuat relies on the
  // same order.
  return glm::normalize(qy * qx * qz);
}

glm::vec3 eulerFromQuat(const glm::quat& q) {
  // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float r12 = m[2][1];
  float x = std::asin(std::clamp(-r12, -1.0f, 1.0f));
  float y;
  float z;
  if (std::abs(r12) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With x near 90 or -90 degrees, y and z turn about the same axis and only their combination
    // can be recovered. It all goes to y: (90, 50, 20) reads back as (90, 30, 0), the same
    // rotation.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

void Transform::poseChanged() {
  World& world = gameObject().world();
  poseStamp_ = ++world.poseClock_;
  if (watched_) world.notifyPoseChanged(*this);
}

std::uint64_t Transform::worldPoseStamp() const {
  std::uint64_t stamp = poseStamp_;
  for (const Transform* t = parent_; t; t = t->parent_) stamp = std::max(stamp, t->poseStamp_);
  // The clock only rises, so a new stamp on this transform or any ancestor exceeds every earlier
  // result; an unchanged result means none was stamped since.
  return stamp;
}

void Transform::setParent(Transform* parent, bool keepWorldPose) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->isChildOf(*this)) return;  // would make a cycle
  Transform* const oldParent = parent_;
  // The world pose has to be read before parent_ changes, because these getters walk the current
  // chain.
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const glm::vec3 scaleInWorld = worldScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPose) {
    setPosition(worldPos);
    setRotation(worldRot);
    const glm::vec3 ps = parent_ ? parent_->worldScale() : glm::vec3(1.0f);
    // World scale 2 under a parent scaled 4 gives local 0.5; an axis the parent scales to 0 gets 0
    // instead of a division by zero.
    localScale_ = glm::vec3(ps.x != 0 ? scaleInWorld.x / ps.x : 0, ps.y != 0 ? scaleInWorld.y / ps.y : 0,
                            ps.z != 0 ? scaleInWorld.z / ps.z : 0);
  }
  // Stamped even if no local value changed: moving from a parent stamped 9 to one stamped 5 could
  // otherwise lower worldPoseStamp.
  poseStamp_ = ++gameObject().world().poseClock_;
  // Scene and activity are settled before watchers hear of the new parent.
  gameObject().onParentChanged();
  gameObject().world().notifyParentChanged(*this, oldParent);
}

Transform* Transform::find(std::string_view childName) const {
  for (Transform* c : children_)
    if (c->gameObject().name() == childName) return c;
  return nullptr;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// A transform counts as a child of itself, as the walk starts at this.
bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

glm::vec3 Transform::localEulerAngles() const { return eulerFromQuat(localRotation_); }
void Transform::setLocalEulerAngles(const glm::vec3& d) { assignRotation(quatFromEuler(d)); }

glm::mat4 Transform::localToWorldMatrix() const {
  // Translation, rotation and scale put straight into the columns: T * R * S without building
  // and multiplying the three.
  const glm::mat3 r = glm::mat3_cast(localRotation_);
  glm::mat4 m(1.0f);
  m[0] = glm::vec4(r[0] * localScale_.x, 0.0f);
  m[1] = glm::vec4(r[1] * localScale_.y, 0.0f);
  m[2] = glm::vec4(r[2] * localScale_.z, 0.0f);
  m[3] = glm::vec4(localPosition_, 1.0f);
  return parent_ ? parent_->localToWorldMatrix() * m : m;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
  return parent_ ? parent_->localToWorldPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(const glm::vec3& p) { setLocalPosition(parent_ ? parent_->worldToLocalPoint(p) : p); }

glm::quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(const glm::quat& q) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  assignRotation(glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q));
}

glm::vec3 Transform::eulerAngles() const { return eulerFromQuat(rotation()); }
void Transform::setEulerAngles(const glm::vec3& d) { setRotation(quatFromEuler(d)); }

glm::vec3 Transform::worldScale() const {
  return parent_ ? parent_->worldScale() * localScale_ : localScale_;
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  glm::vec3 f = target - position();
  // A target at the object's own position gives no direction, so the rotation stays as it was.
  if (glm::dot(f, f) < 1e-12f) return;
  f = glm::normalize(f);
  glm::vec3 r = glm::cross(worldUp, f);
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(0, 0, 1), f);  // looking straight up or down
  // Reached when forward lies along z and worldUp gives no usable cross product either; x is then
  // perpendicular to forward.
  if (glm::dot(r, r) < 1e-12f) r = glm::vec3(1, 0, 0);
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  glm::mat3 basis(r, u, f);  // columns: right, up, forward
  setRotation(glm::quat_cast(basis));
}

glm::vec3 Transform::localToWorldPoint(const glm::vec3& local) const {
  // Each level's scale, rotation and translation in turn, up to the root: the same point as the
  // chained matrices give, for a fraction of the work.
  glm::vec3 p = local;
  for (const Transform* t = this; t; t = t->parent_) p = t->localPosition_ + t->localRotation_ * (t->localScale_ * p);
  return p;
}

glm::vec3 Transform::worldToLocalPoint(const glm::vec3& world) const {
  // From the root down, each level undone in turn; a level scaled to nothing along an axis has
  // no inverse, and the matrix's answer for it is kept.
  if (localScale_.x == 0.0f || localScale_.y == 0.0f || localScale_.z == 0.0f)
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
  const glm::vec3 inParent = parent_ ? parent_->worldToLocalPoint(world) : world;
  // Undoes translation, rotation, then scale: at x 10 with scale 2 and no rotation, 14 in the
  // parent becomes 2. The conjugate equals the inverse only for a unit quaternion.
  return (glm::conjugate(localRotation_) * (inParent - localPosition_)) / localScale_;
}

// Directions ignore position and scale, so their length is kept.
glm::vec3 Transform::localToWorldDirection(const glm::vec3& local) const { return rotation() * local; }
glm::vec3 Transform::worldToLocalDirection(const glm::vec3& world) const {
  return glm::inverse(rotation()) * world;
}

}  // namespace engine
