#include "engine/installEngineSystems.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/net/NetSystem.h"
#include "engine/package/PackageCache.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/installUi.h"

namespace engine {

void installEngineSystems(World& world) {
  (void)world;
  // One line per module below, in frame order where it matters.
  world.addSystem<SceneManager>(world);
  installAnimation(world);
  installAudio(world);
  installNet(world);
  installPackages(world);
  installUi(world);
  world.addSystem<PhysicsWorld>(world);
}

}  // namespace engine
