/*
 * Connects the settings dialog's controls to the audio and the host channel. Opening and closing
 * swap the dialog with the menu background, the slider sets the listener volume for the whole
 * world, and the music switch acts on one source only.
 */
#include "game/frontend/SettingScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/ui/Scrollbar.h"
#include "game/channel/ClientIde.h"
#include "game/channel/ClientIdeSystem.h"

namespace game {

void SettingScript::describe(engine::Describer& d) {
  d.field("MM_Music", MM_Music, engine::kRequired);
  d.field("MM_BG", MM_BG, engine::kRequired);
  d.field("setting_Dialog", setting_Dialog, engine::kRequired);
  d.field("_scrollBar", _scrollBar, engine::kRequired);
  d.op("SettingButton_OnClick", &SettingScript::SettingButton_OnClick);
  d.op("CloseSettingButton_OnClick", &SettingScript::CloseSettingButton_OnClick);
  d.op("SoundChange", &SettingScript::SoundChange);
  d.op("MusicChange", &SettingScript::MusicChange);
  d.op("PrivacyPolicy", &SettingScript::PrivacyPolicy);
}

void SettingScript::SettingButton_OnClick() {
  ClientIdeSystem::Control(world(), ClientIde::Native, "101");
  ClientIdeSystem::Control(world(), ClientIde::Native, "101", true);
  setting_Dialog->setActive(true);
  MM_BG->setActive(false);
}

// Mirrors SettingButton_OnClick: exactly one of dialog and background is left active after either
// call.
void SettingScript::CloseSettingButton_OnClick() {
  setting_Dialog->setActive(false);
  MM_BG->setActive(true);
}

// Reads the scrollbar itself, as the event brings no value. audioValue is updated even when there
// is no audio system to apply it to.
void SettingScript::SoundChange() {
  audioValue = _scrollBar->value();
  if (auto* audio = world().system<engine::AudioSystem>()) audio->setListenerVolume(audioValue);
  else world().log().error("SettingScript.SoundChange: the world has no audio system");
}

// The source's own mute state is the only record, so two calls restore what was there before.
void SettingScript::MusicChange() { MM_Music->setMute(!MM_Music->mute()); }

void SettingScript::PrivacyPolicy() { ClientIdeSystem::Control(world(), ClientIde::Yscl); }

}  // namespace game
