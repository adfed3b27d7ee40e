#pragma once
// Moves its object along an authored path at a steady speed, turning it to face the way it goes.
// The path is a list of waypoint transforms (read every frame, so a moved waypoint bends the
// path) or, when that list is empty, a list of world points. pause() stops the object where it
// stands; resume() goes on from there towards the same waypoint. The object's transform is
// moved directly; a body on it is expected to be kinematic.
#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace kit {

class PathFollower : public engine::Behaviour {
 public:
  enum class EndMode {
    Stop,      // halt on the last waypoint
    Loop,      // from the last waypoint on to the first
    PingPong,  // turn back at either end
  };

  // Authored.
  std::vector<engine::Ref<engine::Transform>> waypoints;
  std::vector<glm::vec3> points;  // used when `waypoints` is empty
  float speed = 2.0f;             // metres per second of scaled time
  EndMode endMode = EndMode::Loop;
  bool faceDirection = true;
  float turnSpeed = 0.0f;         // degrees per second; 0 turns at once
  bool startAtFirstPoint = true;  // place the object on the first waypoint when it starts
  bool startPaused = false;

  void describe(engine::Describer& d) override;
  void start() override;
  void update() override;

  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  bool isPaused() const { return paused_; }
  // Reached the last waypoint in Stop mode.
  bool finished() const { return finished_; }

  // The waypoint being walked to, and the direction along the list (+1 or -1).
  std::size_t targetIndex() const { return target_; }
  int direction() const { return direction_; }
  std::size_t pointCount() const;
  glm::vec3 pointAt(std::size_t i) const;

  // Moves by `distance` metres along the path (what update() does with speed × frame time).
  void advance(float distance);

 private:
  // Picks the waypoint after the current target; false when the path ends here.
  bool stepTarget();
  void face(const glm::vec3& travel, float dt);

  std::size_t target_ = 0;
  int direction_ = 1;
  bool paused_ = false;
  bool finished_ = false;
};

}  // namespace kit
