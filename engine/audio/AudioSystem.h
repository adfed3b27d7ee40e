#pragma once
// The audio model: which voices each source plays, the listener (master) volume, and the
// backend that mixes them. Sources measure their sounds in unscaled (real) time: sound is not
// slowed by the time scale, so a sound started during a pause still ends when it would.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace engine {

class AudioSource;
class World;

class AudioSystem : public System {
 public:
  explicit AudioSystem(World& world);
  ~AudioSystem() override;

  // The backend in use; a RecordingAudioBackend until one is set. Setting one stops every voice
  // of the old one.
  AudioBackend& backend() { return *backend_; }
  void setBackend(std::unique_ptr<AudioBackend> backend);

  // The listener's volume, which is the game's master volume, in 0..1 (clamped).
  float listenerVolume() const { return listenerVolume_; }
  void setListenerVolume(float volume);
  // While suspended (the app in the background) every voice plays silent, and keeps its place:
  // music goes on where it was when the app is seen again.
  bool suspended() const { return suspended_; }
  void setSuspended(bool suspended);
  // What the listener hears of the master volume now: 0 while suspended.
  float outputScale() const { return suspended_ ? 0.0f : listenerVolume_; }

  // Ends sounds that reached their clip's length, then lets the backend run.
  void update() override;

  World& world() const { return world_; }

  // Sources join while they have voices.
  void track(AudioSource& source);
  void untrack(AudioSource& source);

 private:
  World& world_;
  std::unique_ptr<AudioBackend> backend_;
  float listenerVolume_ = 1.0f;
  bool suspended_ = false;
  std::vector<Ref<AudioSource>> sources_;
};

}  // namespace engine
