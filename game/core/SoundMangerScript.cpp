/*
 * Turns a sound's name into one of three ways of playing it: over whatever the main source is
 * playing, in place of that source's clip, or as a results jingle on a second source with the
 * music turned down. The main source is looked up on this object in start(), or on the first
 * request if that comes earlier. Muting is separate: it flips a flag in the world's GameState and
 * sets the listener volume, leaving the sources as they are.
 */
#include "game/core/SoundMangerScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Describe.h"
#include "engine/core/World.h"

namespace game {

void SoundMangerScript::describe(engine::Describer& d) {
  d.field("gamePlay_AudioSource_Component", gamePlay_AudioSource_Component);
  d.field("GameoverAudioSource_Component", GameoverAudioSource_Component);
  d.field("buttonClick_Clip", buttonClick_Clip);
  d.field("selection_Clip", selection_Clip);
  d.field("mainmenu_Clip", mainmenu_Clip);
  d.field("levelComplete_Clip", levelComplete_Clip);
  d.field("levelFailed_Clip", levelFailed_Clip);
  d.field("xpIncreament_Clip", xpIncreament_Clip);
  d.field("xpDecreament_Clip", xpDecreament_Clip);
  d.field("coinCollect", coinCollect);
  d.field("parkingComplete_Clip", parkingComplete_Clip);
  d.field("carPurchased_Clip", carPurchased_Clip);
  d.field("timerWarning_Clip", timerWarning_Clip);
  d.op("PlayAudioClip", &SoundMangerScript::PlayAudioClip);
  d.op("MuteCompleteAudio", &SoundMangerScript::MuteCompleteAudio);
}

void SoundMangerScript::start() { takeOwnSource(); }

void SoundMangerScript::takeOwnSource() {
  audioSource_Component = engine::Ref<engine::AudioSource>(getComponent<engine::AudioSource>());
}

engine::AudioSource* SoundMangerScript::mainSource() {
  // A button pressed in the scene's first frame plays its click before start() has run.
  if (!audioSource_Component) takeOwnSource();
  if (!audioSource_Component)
    world().log().error("SoundMangerScript on \"" + gameObject().name() +
                        "\": there is no AudioSource on its object to play on");
  return audioSource_Component.get();
}

void SoundMangerScript::oneShot(const engine::AssetRef<engine::AudioClip>& clip) {
  if (auto* source = mainSource()) source->playOneShot(clip);
}

// Makes the clip the source's own before playing it, so a later replace() takes its place, whereas
// oneShot() leaves the source's clip alone.
void SoundMangerScript::replace(const engine::AssetRef<engine::AudioClip>& clip) {
  if (auto* source = mainSource()) {
    source->clip = clip;
    source->play();
  }
}

// The three sources are handled independently, so a scene without music or a jingle source just
// skips that step. The music stays at 0.4 afterwards; nothing in this class raises it again.
void SoundMangerScript::jingle(const engine::AssetRef<engine::AudioClip>& clip) {
  if (auto* source = mainSource()) source->stop();
  if (auto* music = gamePlay_AudioSource_Component.get()) music->setVolume(0.4f);
  if (auto* source = GameoverAudioSource_Component.get()) {
    source->clip = clip;
    source->play();
  }
}

void SoundMangerScript::PlayAudioClip(std::string currentClipName) {
  const std::string& name = currentClipName;
  if (name == "buttonClick") oneShot(buttonClick_Clip);
  else if (name == "selection") replace(selection_Clip);
  else if (name == "mainmenu") replace(mainmenu_Clip);
  else if (name == "levelComplete") jingle(levelComplete_Clip);
  else if (name == "levelFailed") jingle(levelFailed_Clip);
  else if (name == "xpIncreament") oneShot(xpIncreament_Clip);
  else if (name == "xpDecreament") oneShot(xpDecreament_Clip);
  else if (name == "coincollect") oneShot(coinCollect);
  else if (name == "parkingComplete") oneShot(parkingComplete_Clip);
  else if (name == "successfullyPurchased") oneShot(carPurchased_Clip);
  else if (name == "timerWarning") oneShot(timerWarning_Clip);
  else world().log().info("There is no audio Clip to play");
}

// Despite the name, true means silent: starting from false, the first call stores true and sets
// the listener to 0, the second stores false and sets it to 1. The flag flips even when the world
// has no audio system.
void SoundMangerScript::MuteCompleteAudio() {
  bool& off = GameState::of(world()).AudioOn_OFF;
  off = !off;
  auto* audio = world().system<engine::AudioSystem>();
  if (!audio) {
    world().log().error("SoundMangerScript.MuteCompleteAudio: the world has no audio system");
    return;
  }
  audio->setListenerVolume(off ? 0.0f : 1.0f);
}

}  // namespace game
