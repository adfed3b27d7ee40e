/*
 * Links both component types to the names used in scenes, so renaming a string here affects
 * existing scene data.
 */
#include "engine/anim/registerAnimationComponents.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

void registerAnimationComponents(ComponentRegistry& registry) {
  registry.add<Animation>("Animation");
  registry.add<Animator>("Animator");
}

}  // namespace engine
