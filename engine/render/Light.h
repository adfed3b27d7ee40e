#pragma once
// The scene's directional light: it shines along its object's forward axis. The ambient colour
// lights every side evenly, so faces turned away from the light still read.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace engine {

class World;

class Light : public Behaviour {
 public:
  Color color{1.0f, 0.97f, 0.9f, 1.0f};
  float intensity = 1.0f;
  Color ambient{0.42f, 0.44f, 0.48f, 1.0f};

  void describe(Describer& d) override;

  // The first enabled light on an active object, or nullptr.
  static Light* active(const World& world);
};

}  // namespace engine
