#pragma once
// Position, rotation and scale relative to a parent. Conventions: +x right, +y up, +z forward;
// Euler angles are in degrees and apply z, then x, then y (so yaw is about y).
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

class Transform : public Component {
 public:
  Transform* parent() const { return parent_; }
  // Keeps the world pose when `keepWorldPose`, otherwise keeps the local values.
  void setParent(Transform* parent, bool keepWorldPose = true);
  const std::vector<Transform*>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  Transform* child(std::size_t i) const { return children_.at(i); }
  Transform* find(std::string_view childName) const;  // a direct child by name
  Transform& root();
  bool isChildOf(const Transform& ancestor) const;

  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  // A new value stamps the pose (poseStamp); the world's watchers hear of each new value of a
  // watched transform's pose.
  void setLocalPosition(const glm::vec3& p) {
    const bool changed = p != localPosition_;
    localPosition_ = p;
    if (changed) poseChanged();
  }
  void setLocalRotation(const glm::quat& q) { assignRotation(glm::normalize(q)); }
  void setLocalScale(const glm::vec3& s) {
    const bool changed = s != localScale_;
    localScale_ = s;
    if (changed) poseChanged();
  }
  glm::vec3 localEulerAngles() const;
  void setLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 position() const;
  void setPosition(const glm::vec3& worldPosition);
  glm::quat rotation() const;
  void setRotation(const glm::quat& worldRotation);
  glm::vec3 eulerAngles() const;
  void setEulerAngles(const glm::vec3& degrees);
  glm::vec3 worldScale() const;

  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;

  void translate(const glm::vec3& worldDelta) { setPosition(position() + worldDelta); }
  // Turns so that forward points at `target`, with `worldUp` as the up hint.
  void lookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 localToWorldPoint(const glm::vec3& local) const;
  glm::vec3 worldToLocalPoint(const glm::vec3& world) const;
  glm::vec3 localToWorldDirection(const glm::vec3& local) const;
  glm::vec3 worldToLocalDirection(const glm::vec3& world) const;

  // A watched transform reports every change of its local pose to the world's watchers
  // (engine/core/HierarchyWatcher.h); the UI watches its elements so that it lays out only what
  // moved. Others cost nothing.
  bool watched() const { return watched_; }
  void setWatched(bool on) { watched_ = on; }

  // When the local pose or the parent last changed, on the world's clock of such changes (0:
  // never). A later change anywhere has a larger stamp, so the largest stamp of a transform and
  // its ancestors changes whenever its world pose can have: a reader that keeps it recomputes
  // the world pose only then.
  std::uint64_t poseStamp() const { return poseStamp_; }
  std::uint64_t worldPoseStamp() const;

 private:
  friend class GameObject;
  friend class World;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  bool watched_ = false;
  std::uint64_t poseStamp_ = 0;

  void assignRotation(const glm::quat& q) {
    const bool changed = q != localRotation_;
    localRotation_ = q;
    if (changed) poseChanged();
  }
  void poseChanged();
};

// Euler angles in degrees (z, then x, then y) to a rotation and back; angles come back in 0..360.
glm::quat quatFromEuler(const glm::vec3& degrees);
glm::vec3 eulerFromQuat(const glm::quat& q);

}  // namespace engine
