/*
 * Keeps the voices of one source and drives them through the audio system's current backend. A
 * voice joins the list only after the backend has given it a nonzero id, and the source then
 * registers itself with the system. From there the system's update calls advance, which ages the
 * voices and drops the ended ones. Levels are worked out again from source, voice and listener and
 * sent to the backend when volume, mute or the listener changes.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Describe.h"
#include "engine/core/World.h"

namespace engine {

void AudioSource::describe(Describer& d) {
  d.field("clip", clip);
  d.field("volume", volume_);
  d.field("mute", mute_);
  d.field("loop", loop);
  d.field("playOnCreate", playOnCreate);
  d.op("play", &AudioSource::play);
  d.op("stop", &AudioSource::stop);
  d.op("playOneShot", &AudioSource::playOneShotOfClip);
}

AudioSystem* AudioSource::system() {
  AudioSystem* s = world().system<AudioSystem>();
  if (!s) world().log().error("AudioSource on '" + gameObject().name() + "' has no audio system to play it");
  return s;
}

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (auto* s = world().system<AudioSystem>()) applyVolumes(s->backend());
}

void AudioSource::setMute(bool mute) {
  mute_ = mute;
  if (auto* s = world().system<AudioSystem>()) applyVolumes(s->backend());
}

// The clamp comes before the listener scale, so a boosted one-shot cannot exceed the master
// volume: 0.5 x 3 gives 1.5, clamped to 1, and a listener at 0.4 makes it 0.4.
float AudioSource::outputVolume(const Voice& v) const {
  if (mute_) return 0.0f;
  const auto* s = world().system<AudioSystem>();
  const float listener = s ? s->outputScale() : 1.0f;
  return std::clamp(volume_ * v.volumeScale, 0.0f, 1.0f) * listener;
}

void AudioSource::startVoice(const std::shared_ptr<const AudioClip>& c, float volumeScale, bool loopIt, bool main) {
  AudioSystem* s = system();
  if (!s) return;
  if (!enabledInTree()) {
    world().log().error("AudioSource on '" + gameObject().name() + "' cannot play while disabled or inactive");
    return;
  }
  Voice v;
  v.clip = c;
  v.volumeScale = std::max(0.0f, volumeScale);
  v.loop = loopIt;
  v.main = main;
  v.id = s->backend().start(c, outputVolume(v), loopIt);
  if (v.id == 0) return;  // the device had no room; the sound is simply not heard
  voices_.push_back(std::move(v));
  s->track(*this);
}

void AudioSource::play() {
  if (!clip) {
    world().log().error("AudioSource on '" + gameObject().name() + "' has no clip to play");
    return;
  }
  // Only the main voice is stopped, so one-shots already sounding carry on over the restarted
  // clip.
  if (auto* s = world().system<AudioSystem>()) stopVoices(s->backend(), true);
  startVoice(clip, 1.0f, loop, true);
}

void AudioSource::playOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot) {
    world().log().error("AudioSource on '" + gameObject().name() + "' was asked to play a missing clip once");
    return;
  }
  startVoice(oneShot, volumeScale, false, false);
}

void AudioSource::stop() {
  if (auto* s = world().system<AudioSystem>()) stopVoices(s->backend(), false);
}

float AudioSource::time() const {
  for (const Voice& v : voices_) {
    if (!v.main) continue;
    const double length = v.clip->length();
    if (length <= 0.0) return 0.0f;
    // A loop wraps, so 5 s elapsed in a 2 s clip reads 1 s; a single play is held at the length.
    return static_cast<float>(v.loop ? std::fmod(v.elapsed, length) : std::min(v.elapsed, length));
  }
  return 0.0f;
}

void AudioSource::stopVoices(AudioBackend& backend, bool mainOnly) {
  std::erase_if(voices_, [&](const Voice& v) {
    if (mainOnly && !v.main) return false;
    backend.stop(v.id);
    return true;
  });
}

void AudioSource::applyVolumes(AudioBackend& backend) {
  for (const Voice& v : voices_) backend.setVolume(v.id, outputVolume(v));
}

void AudioSource::advance(double unscaledDelta, AudioBackend& backend) {
  std::erase_if(voices_, [&](Voice& v) {
    v.elapsed += unscaledDelta;
    // Looping voices skip this length test and leave the list only when stopped or when the
    // backend reports them finished.
    if (!v.loop && v.elapsed >= v.clip->length()) {
      backend.ended(v.id);
      return true;
    }
    return backend.isFinished(v.id);
  });
}

void AudioSource::onEnable() {
  if (playOnCreate && clip) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() {
  stop();
  if (auto* s = world().system<AudioSystem>()) s->untrack(*this);
}

}  // namespace engine
