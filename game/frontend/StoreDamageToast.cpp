#include "game/frontend/StoreDamageToast.h"

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/TextCatalog.h"
#include "game/channel/ClientIde.h"
#include "game/channel/ClientIdeSystem.h"

namespace game {

void toastStoreDamage(engine::World& world) {
  auto told = std::make_shared<bool>(false);
  world.prefs().onDamage([&world, told](const std::string&) {
    // Several damaged keys are one piece of news for the player; the lines name each.
    if (*told) return;
    *told = true;
    ClientIdeSystem::Control(world, ClientIde::Toast, engine::localized(world, "prefs.damaged"));
  });
}

}  // namespace game
