/*
 * Finds or creates the world's tween system, which keeps a reference to that world.
 */
#include "kit/tween/installTween.h"

#include "engine/core/World.h"
#include "kit/tween/TweenSystem.h"

namespace kit {

TweenSystem& installTween(engine::World& world) {
  if (auto* existing = world.system<TweenSystem>()) return *existing;
  return world.addSystem<TweenSystem>(world);
}

}  // namespace kit
