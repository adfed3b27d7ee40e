#pragma once
// The follow camera: orbits its target at `distance` behind and `height` above it, turned by the
// look axes ("Mouse X" / "Mouse Y" and the touch look axes), smoothed, and pulled in when a solid
// collider stands between the target and where the camera wants to be. Runs in lateUpdate, after
// the character has moved. The Camera component on its object (if any) is left alone; only the
// object's transform moves.
//
// `lockCamera`: while set, the camera stays behind the target's facing and ignores look input
// (a seated character keeps one view).
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace kit {

class ThirdPersonCamera : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;  // empty: the object tagged "Player"
  float distance = 4.0f;
  float height = 1.6f;            // the point looked at, above the target's feet
  float minDistance = 0.3f;       // never closer than this, walls or not
  float pitch = 15.0f;            // degrees; positive looks down onto the target
  float minPitch = -20.0f;
  float maxPitch = 60.0f;
  float lookSpeed = 180.0f;       // degrees per second at full axis
  float smoothing = 10.0f;        // how fast the view catches up (per second); 0: at once
  float collisionRadius = 0.2f;
  bool lockCamera = false;
  std::string lookAxisX = "Mouse X";
  std::string lookAxisY = "Mouse Y";
  std::string touchAxisX = "Look X";
  std::string touchAxisY = "Look Y";

  void describe(engine::Describer& d) override;
  void start() override;
  void lateUpdate() override;

  // The yaw (degrees about +y, 0 looking along +z) the camera is heading for, and where it is now.
  float targetYaw() const { return yaw_; }
  float currentYaw() const { return smoothYaw_; }
  // Places the camera behind its target now, without smoothing.
  void snapBehindTarget();

 private:
  engine::Transform* findTarget();
  void place(float dt, bool instant);

  float yaw_ = 0.0f;
  float smoothYaw_ = 0.0f;
  float smoothPitch_ = 15.0f;
  float smoothDistance_ = 4.0f;
  bool placed_ = false;
  double nextTargetSearch_ = 0.0;
};

}  // namespace kit
