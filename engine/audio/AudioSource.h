#pragma once
// A sound emitter on an object. play() plays the source's own clip on its one main voice
// (restarting it); playOneShot() adds an overlapping voice for another clip and leaves the
// source's clip alone. Volume and mute apply to every voice of the source, multiplied by the
// listener's (master) volume. Sounds run in unscaled time: a clip of 2 s plays for 2 real
// seconds whatever the time scale, and isPlaying follows that clock (and the backend, when it
// reports a voice finished sooner).
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSystem;

class AudioSource : public Behaviour {
 public:
  // Authored fields.
  AssetRef<AudioClip> clip;
  bool loop = false;
  bool playOnCreate = true;  // plays `clip` when the source is enabled

  void describe(Describer& d) override;

  float volume() const { return volume_; }
  void setVolume(float volume);  // clamped to 0..1
  bool mute() const { return mute_; }
  void setMute(bool mute);

  // Plays `clip` from its start on the main voice; an error line when there is no clip.
  void play();
  // Stops the main voice and every one-shot.
  void stop();
  // An overlapping sound at `volumeScale` x the source's volume; the clip is not kept.
  void playOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale = 1.0f);
  // The main voice or any one-shot is still sounding.
  bool isPlaying() const { return !voices_.empty(); }
  // Seconds into the main voice's clip; 0 when it is not playing.
  float time() const;
  std::size_t voiceCount() const { return voices_.size(); }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // Bindable operations.
  void playOneShotOfClip() { playOneShot(clip); }

 private:
  friend class AudioSystem;
  struct Voice {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    float volumeScale = 1.0f;
    double elapsed = 0.0;
    bool loop = false;
    bool main = false;
  };
  AudioSystem* system();
  void startVoice(const std::shared_ptr<const AudioClip>& c, float volumeScale, bool loopIt, bool main);
  float outputVolume(const Voice& v) const;
  // The audio system's step: ends voices past their clip's length.
  void advance(double unscaledDelta, AudioBackend& backend);
  void applyVolumes(AudioBackend& backend);
  void stopVoices(AudioBackend& backend, bool mainOnly);

  float volume_ = 1.0f;
  bool mute_ = false;
  std::vector<Voice> voices_;
};

}  // namespace engine
