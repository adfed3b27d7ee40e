/*
 * Pairs each controller component type with the string that scene files use for it, so changing a
 * string breaks the scenes that hold the old one, while renaming only the C++ class does not; a
 * new component of this module needs its own line here.
 */
#include "kit/controller/registerControllerComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "kit/controller/AiController.h"
#include "kit/controller/HudMessages.h"
#include "kit/controller/InventoryWindow.h"
#include "kit/controller/ItemManager.h"
#include "kit/controller/RotateObject.h"
#include "kit/controller/ThirdPersonCamera.h"
#include "kit/controller/ThirdPersonController.h"
#include "kit/controller/WalkCycle.h"

namespace kit {

void registerControllerComponents(engine::ComponentRegistry& registry) {
  registry.add<ThirdPersonController>("ThirdPersonController");
  registry.add<ThirdPersonCamera>("ThirdPersonCamera");
  registry.add<HudMessages>("HudMessages");
  registry.add<ItemManager>("ItemManager");
  registry.add<InventoryWindow>("InventoryWindow");
  registry.add<AiController>("AiController");
  registry.add<RotateObject>("RotateObject");
  registry.add<WalkCycle>("WalkCycle");
}

}  // namespace kit
