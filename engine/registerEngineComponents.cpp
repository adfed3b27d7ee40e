/*
 * Hands the same registry to each module's own register function in turn, core first and physics
 * last, so this code knows modules only and the component names stay listed inside the modules.
 */
#include "engine/registerEngineComponents.h"

#include "engine/anim/registerAnimationComponents.h"
#include "engine/audio/registerAudioComponents.h"
#include "engine/core/registerCoreComponents.h"
#include "engine/physics/registerPhysicsComponents.h"
#include "engine/render/registerRenderComponents.h"
#include "engine/ui/registerUiComponents.h"

namespace engine {

void registerEngineComponents(ComponentRegistry& registry) {
  // One line per module that has components.
  registerCoreComponents(registry);
  registerRenderComponents(registry);
  registerAnimationComponents(registry);
  registerAudioComponents(registry);
  registerUiComponents(registry);
  registerPhysicsComponents(registry);
}

}  // namespace engine
