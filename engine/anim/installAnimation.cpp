/*
 * Prepares a world for animation by adding the system, its transform properties and the clip
 * loader.
 */
#include "engine/anim/installAnimation.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/World.h"

namespace engine {

AnimationSystem& installAnimation(World& world) {
  // Leaving early keeps the properties and the loader from being registered a second time.
  if (auto* existing = world.system<AnimationSystem>()) return *existing;
  auto& system = world.addSystem<AnimationSystem>(world);
  registerTransformProperties(system.properties());
  world.assets().registerLoader(AnimationClip::kAssetKind, [](const std::filesystem::path& file, std::string& error) {
    return std::static_pointer_cast<Asset>(loadAnimationClip(file, error));
  });
  return system;
}

}  // namespace engine
