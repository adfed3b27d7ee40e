#pragma once
// The follow camera: orbits its target at `distance` behind and `height` above it, turned by the
// look axes ("Mouse X" / "Mouse Y" and the touch look axes), smoothed, and pulled in when a solid
// collider stands between the target and where the camera wants to be. Runs in lateUpdate, after
// the character has moved. The Camera component on its object (if any) is left alone; only the
// object's transform moves.
//
// Walls beside the target push the camera sideways towards the open side (`sideRoom`,
// `maxSideOffset`), so a character walking along a house front is seen from the street rather
// than past a wall that fills half the view. Colliders that move with a body (people, cars) never
// pull the camera in: it would jump every time someone walked past. Shapes on `fadeLayers`
// (triggers are enough: tree crowns) that stand between the camera and the target are drawn
// see-through while they are in the way.
//
// `lockCamera`: while set, the camera keeps to the target's facing and ignores look input (a
// seated character keeps one view). With `lockedView` on, that view is a framing of its own, set
// in the target's frame (`lockedViewOffset`, `lockedViewTarget`); the camera backs away along
// its line of sight until the target's pivot fits the screen's width.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class ShapeRenderer;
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
  // How far to each side of the pivot walls are looked for, and the most the camera moves
  // sideways away from the nearer one (0: straight behind, whatever is beside).
  float sideRoom = 0.0f;
  float maxSideOffset = 0.0f;
  float sideProbeHeight = 4.0f;   // walls are looked for this high above the target's feet
  // Layers whose shapes fade while they stand between the camera and the target (bit n: layer
  // n; 0: none), and how opaque they are drawn then.
  int fadeLayers = 0;
  float fadeAlpha = 0.3f;
  bool lockCamera = false;
  bool lockedView = false;
  glm::vec3 lockedViewOffset{1.5f, 1.4f, -2.5f};  // where the camera sits, in the target's frame
  glm::vec3 lockedViewTarget{0.0f, 1.0f, 0.0f};   // the point it looks at, in the target's frame
  std::string lookAxisX = "Mouse X";
  std::string lookAxisY = "Mouse Y";
  std::string touchAxisX = "Look X";
  std::string touchAxisY = "Look Y";

  void describe(engine::Describer& d) override;
  void start() override;
  void lateUpdate() override;
  void onDisable() override;

  // The yaw (degrees about +y, 0 looking along +z) the camera is at now.
  float currentYaw() const { return smoothYaw_; }
  // How far the camera stands to the right of straight behind (negative: to the left).
  float sideOffset() const { return smoothSide_; }
  // 0 in the orbit, 1 in the locked framing, in between while it moves from one to the other.
  float lockedBlend() const { return blend_; }
  // Places the camera behind its target now, without smoothing.
  void snapBehindTarget();

 private:
  struct Faded {
    engine::Ref<engine::ShapeRenderer> renderer;
    float alpha = 1.0f;
  };
  struct View {
    glm::vec3 eye;
    glm::vec3 look;
  };

  engine::Transform* findTarget();
  void place(float dt, bool instant);
  View orbitView(engine::Transform& t, float follow, bool instant);
  View lockedFraming(engine::Transform& t);
  // How far a sphere travels from `from` along `dir` (unit) before a static solid stops it.
  float clearance(const glm::vec3& from, const glm::vec3& dir, float maxDistance, float radius);
  void fadeBetween(const glm::vec3& eye, const glm::vec3& pivot);
  // Half the picture's width as an angle, from the Camera on this object and the screen.
  float halfWidthDegrees();
  void restoreFaded();

  float yaw_ = 0.0f;
  float smoothYaw_ = 0.0f;
  float smoothPitch_ = 15.0f;
  float smoothDistance_ = 4.0f;
  float smoothSide_ = 0.0f;
  float blend_ = 0.0f;
  bool placed_ = false;
  bool orbitSettled_ = true;  // false while the locked framing alone is shown
  double nextTargetSearch_ = 0.0;
  std::vector<Faded> faded_;
  // What the fade finds in the way each frame, kept so that a frame allocates nothing for it.
  std::vector<engine::Collider*> overlapping_;
  std::vector<engine::ShapeRenderer*> renderers_;
  std::vector<engine::ShapeRenderer*> inWay_;
};

}  // namespace kit
