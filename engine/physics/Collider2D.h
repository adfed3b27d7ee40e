#pragma once
// A collider on the UI plane. It takes its object's world position x, y (UI elements keep their
// world position in screen pixels) and its world scale; rotation is ignored. A pair of which at
// least one side is a trigger reports onTriggerStay2D to the behaviours of both objects on every
// physics step while the two overlap (touching edges count).
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

class PhysicsWorld;

class Collider2D : public Behaviour {
 public:
  bool isTrigger = false;
  glm::vec2 offset{0.0f};  // scaled with the object

  void describe(Describer& d) override;

  // The axis-aligned rectangle this collider covers, as (min, max) in world x, y.
  virtual void bounds(glm::vec2& min, glm::vec2& max) const = 0;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 protected:
  Collider2D() = default;

 private:
  friend class PhysicsWorld;
  std::uint32_t slot_ = UINT32_MAX;
};

}  // namespace engine
