#include "kit/installKitSystems.h"

#include "kit/ads/installAds.h"
#include "kit/host/installHost.h"
#include "kit/joystick/installJoystick.h"
#include "kit/tween/installTween.h"

namespace kit {

void installKitSystems(engine::World& world, const HostSettings& host) {
  // One line per module that has systems.
  installTween(world);
  installJoystick(world);
  installAds(world);
  installHost(world, host);
}

}  // namespace kit
