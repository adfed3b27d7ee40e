#pragma once
// The sign over a garbage container that still holds its item: it floats above the lid, bobbing,
// so a player on an item day sees where to go (item days have no pointer), and it goes for good
// once the container is used. Its children carry the sign in the city and the container's mark on
// the map, so both go together.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

namespace game {

class GarbageItemContainer;

class ContainerMarker : public engine::Behaviour {
 public:
  engine::Ref<GarbageItemContainer> container;
  float bobHeight = 0.15f;  // metres above and below where the scene put it
  float bobSpeed = 2.5f;    // radians per second

  void describe(engine::Describer& d) override;
  void start() override;
  void update() override;

 private:
  glm::vec3 rest_{0.0f};
  float phase_ = 0.0f;
};

}  // namespace game
