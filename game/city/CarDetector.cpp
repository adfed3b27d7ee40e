/*
 * Turns off contacts between the detector's layer and three others, once, at start.
 */
#include "game/city/CarDetector.h"

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace game {

void CarDetector::describe(engine::Describer&) {}

void CarDetector::start() {
  auto* physics = world().system<engine::PhysicsWorld>();
  if (!physics) {
    world().log().error("CarDetector: there is no physics world to set the layers in");
    return;
  }
  // The setting is made per pair of layers in the physics world, so it holds for all objects on
  // them, not just this one.
  for (int layer : {kCarBodyLayer, kPedestrianLayer, kPlayerLayer}) physics->ignoreLayerCollision(kDetectorLayer, layer);
}

}  // namespace game
