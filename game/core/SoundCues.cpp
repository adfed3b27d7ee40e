/*
 * Puts a caption on a panel and takes it down again from a timed routine. The player's switch is
 * read once, in awake(), so a change stored later is not seen by this object.
 */
#include "game/core/SoundCues.h"

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/PreferenceKeys.h"

namespace game {

void SoundCues::describe(engine::Describer& d) {
  d.field("panel", panel, engine::kRequired);
  d.field("caption", caption, engine::kRequired);
  d.field("showSeconds", showSeconds);
}

void SoundCues::awake() {
  on_ = world().prefs().getInt(prefkeys::kSoundCues) == 1;
  panel->setActive(false);
}

void SoundCues::Show(engine::World& world, std::string_view key) {
  if (SoundCues* cues = world.findObjectOfType<SoundCues>()) cues->show(key);
}

void SoundCues::show(std::string_view key) {
  if (!on_) return;
  caption->setKey(std::string(key));
  panel->setActive(true);
  // Without this, a caption shown 2 seconds after another would be hidden after half a second by
  // the older timer.
  stopRoutine(hiding_);
  hiding_ = startRoutine(hideLater());
}

engine::Routine SoundCues::hideLater() {
  co_await engine::seconds(showSeconds);
  panel->setActive(false);
}

}  // namespace game
