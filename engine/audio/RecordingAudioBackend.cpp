/*
 * Stands in for a sound device by keeping a record of each voice. Stopping or finishing a voice
 * only sets a flag, so its record can still be read through voice() until start() clears it out.
 */
#include "engine/audio/AudioBackend.h"

namespace engine {

namespace {
constexpr std::size_t kKeptVoices = 512;
}

VoiceId RecordingAudioBackend::start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  if (refuse_ || !clip) return 0;
  // Ended records are dropped only once 512 are held; voices still playing are kept, so the list
  // can grow beyond that.
  if (voices_.size() >= kKeptVoices)
    std::erase_if(voices_, [](const Voice& v) { return v.stopped || v.finished; });
  Voice v;
  v.id = next_++;
  v.clip = clip;
  v.volume = volume;
  v.loop = loop;
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

RecordingAudioBackend::Voice* RecordingAudioBackend::find(VoiceId id) {
  for (Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

const RecordingAudioBackend::Voice* RecordingAudioBackend::voice(VoiceId id) const {
  for (const Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

void RecordingAudioBackend::stop(VoiceId id) {
  // The first ending wins: a finished voice is not marked stopped, nor a stopped one finished.
  if (Voice* v = find(id); v && !v->finished) v->stopped = true;
}

void RecordingAudioBackend::setVolume(VoiceId id, float volume) {
  if (Voice* v = find(id); v && !v->stopped && !v->finished) v->volume = volume;
}

bool RecordingAudioBackend::isFinished(VoiceId id) const {
  const Voice* v = voice(id);
  // An unknown id counts as finished, which covers records already dropped.
  return !v || v->stopped || v->finished;
}

std::vector<const RecordingAudioBackend::Voice*> RecordingAudioBackend::playing() const {
  std::vector<const Voice*> out;
  for (const Voice& v : voices_)
    if (!v.stopped && !v.finished) out.push_back(&v);
  return out;
}

void RecordingAudioBackend::finish(VoiceId id) {
  if (Voice* v = find(id); v && !v->stopped) v->finished = true;
}

}  // namespace engine
