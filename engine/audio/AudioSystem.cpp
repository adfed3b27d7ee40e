/*
 * Holds the backend, the master volume and a list of the sources that have voices. Sources join
 * through track as a voice starts, and update drops them once their voices are gone. Volume and
 * suspend changes are stored first, because the sources read them back through outputScale.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace engine {

AudioSystem::AudioSystem(World& world) : world_(world), backend_(std::make_unique<RecordingAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) return;
  // Voice ids belong to the old backend, so they are stopped there before it is replaced.
  for (const auto& ref : sources_)
    if (AudioSource* s = ref.get()) s->stopVoices(*backend_, false);
  sources_.clear();
  backend_ = std::move(backend);
}

void AudioSystem::setListenerVolume(float volume) {
  listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
  for (const auto& ref : sources_)
    if (AudioSource* s = ref.get()) s->applyVolumes(*backend_);
}

void AudioSystem::setSuspended(bool suspended) {
  if (suspended_ == suspended) return;
  suspended_ = suspended;
  for (const auto& ref : sources_)
    if (AudioSource* s = ref.get()) s->applyVolumes(*backend_);
}

void AudioSystem::track(AudioSource& source) {
  // A source is listed once however many voices it has; a second entry would advance its clocks
  // twice per update.
  for (const auto& ref : sources_)
    if (ref.get() == &source) return;
  sources_.emplace_back(&source);
}

void AudioSystem::untrack(AudioSource& source) {
  std::erase_if(sources_, [&](const Ref<AudioSource>& r) { return !r || r.get() == &source; });
}

void AudioSystem::update() {
  const double dt = world_.time().realDeltaTime();
  for (const auto& ref : sources_)
    if (AudioSource* s = ref.get()) s->advance(dt, *backend_);
  std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r || !r->isPlaying(); });
  backend_->update();
}

}  // namespace engine
