#include "engine/registerEngineComponents.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/installUi.h"

namespace engine {

void registerEngineComponents(ComponentRegistry& registry) {
  registry.add<Transform>("Transform");
  // Each module adds its own types below, one line per module.
  registerRenderComponents(registry);
  registerAnimationComponents(registry);
  registerAudioComponents(registry);
  registerUiComponents(registry);
  registerPhysicsComponents(registry);
}

}  // namespace engine
