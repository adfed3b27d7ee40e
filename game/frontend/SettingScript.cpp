#include "game/frontend/SettingScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/ui/Scrollbar.h"
#include "game/channel/ClientIde.h"
#include "game/channel/ClientIdeSystem.h"
#include "game/core/SceneRefs.h"

namespace game {

void SettingScript::describe(engine::Describer& d) {
  d.field("MM_Music", MM_Music);
  d.field("MM_BG", MM_BG);
  d.field("setting_Dialog", setting_Dialog);
  d.field("_scrollBar", _scrollBar);
  d.op("SettingButton_OnClick", &SettingScript::SettingButton_OnClick);
  d.op("CloseSettingButton_OnClick", &SettingScript::CloseSettingButton_OnClick);
  d.op("SoundChange", &SettingScript::SoundChange);
  d.op("MusicChange", &SettingScript::MusicChange);
  d.op("PrivacyPolicy", &SettingScript::PrivacyPolicy);
}

void SettingScript::SettingButton_OnClick() {
  ClientIdeSystem::Control(world(), ClientIde::Native, "101");
  ClientIdeSystem::Control(world(), ClientIde::Native, "101", true);
  setShown(setting_Dialog, true, world().log(), "SettingScript.setting_Dialog");
  setShown(MM_BG, false, world().log(), "SettingScript.MM_BG");
}

void SettingScript::CloseSettingButton_OnClick() {
  setShown(setting_Dialog, false, world().log(), "SettingScript.setting_Dialog");
  setShown(MM_BG, true, world().log(), "SettingScript.MM_BG");
}

void SettingScript::SoundChange() {
  engine::Scrollbar* slider = need(_scrollBar, world().log(), "SettingScript._scrollBar");
  if (slider == nullptr) return;
  audioValue = slider->value();
  if (auto* audio = world().system<engine::AudioSystem>()) audio->setListenerVolume(audioValue);
  else world().log().error("SettingScript.SoundChange: the world has no audio system");
}

void SettingScript::MusicChange() {
  if (auto* music = need(MM_Music, world().log(), "SettingScript.MM_Music")) music->setMute(!music->mute());
}

void SettingScript::PrivacyPolicy() { ClientIdeSystem::Control(world(), ClientIde::Yscl); }

}  // namespace game
