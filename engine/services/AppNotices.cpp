/*
 * Turns a device notice into calls on one world. The application's background flag decides whether
 * a Background or Foreground is taken; a taken notice then reaches the listeners and the engine's
 * own services in an order chosen per case.
 */
#include "engine/services/AppNotices.h"

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine {

const char* appNoticeName(AppNotice notice) {
  switch (notice) {
    case AppNotice::Background:
      return "background";
    case AppNotice::Foreground:
      return "foreground";
    case AppNotice::LowMemory:
      return "low-memory";
  }
  // Reached only by a value outside the enumerators, since each of them returns above.
  return "unknown";
}

bool sendAppNotice(World& world, AppNotice notice) {
  Application& app = world.app();
  AudioSystem* audio = world.system<AudioSystem>();
  switch (notice) {
    case AppNotice::Background:
      if (app.inBackground()) return false;
      // Set before the listeners run, so one that reads inBackground() already sees the new state.
      app.setInBackground(true);
      // The fingers on the screen (and the keys held) are taken away with it: coming back, the
      // stick does not walk him on by itself.
      world.input().cancelHeld();
      app.notices().invoke(notice);
      // Saving after the listeners includes preferences they set while handling the notice.
      if (!world.prefs().save()) world.log().error("background: the preferences could not all be saved");
      if (audio) audio->setSuspended(true);
      world.log().info("background: preferences saved, sound off");
      return true;
    case AppNotice::Foreground:
      if (!app.inBackground()) return false;
      app.setInBackground(false);
      if (audio) audio->setSuspended(false);
      app.notices().invoke(notice);
      world.log().info("foreground: sound on");
      return true;
    case AppNotice::LowMemory: {
      // No flag guards this case, so repeated notices are each taken.
      app.notices().invoke(notice);
      const std::size_t dropped = world.assets().dropUnused();
      world.log().info("low memory: " + std::to_string(dropped) + " unused assets dropped");
      return true;
    }
  }
  return false;
}

}  // namespace engine
