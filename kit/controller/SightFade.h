#pragma once
// What the follow camera draws see-through so that the line from it to its target stays clear:
// shapes on chosen layers (tree crowns and trunks, lamp posts) on the line from the eye to the
// point it looks at, and, when asked, whatever moves with a body (people, cars) standing on the
// ground between the camera and the target or right by the eye. Each shape eases down to a low
// opacity while it is in the way and back to its own afterwards, so nothing pops. The movers are
// found in the crowd's grid (CrowdGrid.h), not by physics queries.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"

namespace engine {
class Collider;
class GameObject;
class ShapeRenderer;
class World;
}  // namespace engine

namespace kit {

struct SightFadeSettings {
  std::uint32_t layers = 0;   // bit n: shapes on layer n (triggers too) fade
  bool movers = false;        // bodies' solid shapes fade too
  float alpha = 0.3f;         // opacity while in the way
  float seconds = 0.0f;       // how long a fade takes each way; 0: at once
  float radius = 0.2f;        // of the line of sight
  float near = 0.0f;          // movers this close to the eye (on the ground plane) fade too
};

class SightFade {
 public:
  // Fades what stands between `eye` and the target now: shapes on the layers between the eye and
  // `look`, movers on the ground between the eye and `feet` (but for the last metres, where
  // someone handing him a coin stands) or near the eye. The target object itself never fades.
  void update(engine::World& world, const SightFadeSettings& settings, const glm::vec3& eye, const glm::vec3& feet,
              const glm::vec3& look, const engine::GameObject* targetObject, float dt);
  // Every shape gets its own opacity back at once.
  void restore();
  // The shapes faded (or on their way back), for tests.
  std::size_t count() const { return faded_.size(); }

 private:
  struct Faded {
    engine::Ref<engine::ShapeRenderer> renderer;
    float own = 1.0f;   // its opacity before it first stood in the way
    bool inWay = false;
  };
  void collect(engine::World& world, const SightFadeSettings& s, const glm::vec3& eye, const glm::vec3& feet,
               const glm::vec3& look, const engine::GameObject* targetObject);
  void addShapesOf(const engine::GameObject& object);

  std::vector<Faded> faded_;
  // Kept between frames so that a frame allocates nothing for them.
  std::vector<engine::Collider*> overlapping_;
  std::vector<engine::ShapeRenderer*> renderers_;
  std::vector<engine::ShapeRenderer*> inWay_;
};

}  // namespace kit
