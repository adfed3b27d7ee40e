#include "engine/installEngineSystems.h"

#include "engine/anim/installAnimation.h"
#include "engine/audio/installAudio.h"
#include "engine/net/installNet.h"
#include "engine/package/installPackages.h"
#include "engine/physics/installPhysics.h"
#include "engine/scene/installScenes.h"
#include "engine/ui/installUi.h"

namespace engine {

void installEngineSystems(World& world) {
  // One line per module below, in frame order where it matters.
  installScenes(world);
  installAnimation(world);
  installAudio(world);
  installNet(world);
  installPackages(world);
  installUi(world);
  installPhysics(world);
}

}  // namespace engine
