#include "desktop/MixerAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioClip.h"
#include "engine/services/Log.h"

namespace desktop {

namespace {
constexpr int kChannels = 32;
constexpr int kRate = 44100;

int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

struct MixerAudioBackend::Impl {
  engine::Log& log;
  bool open = false;
  bool subsystem = false;  // holds one reference on SDL's audio subsystem
  std::string driver;
  int deviceRate = kRate;
  Uint16 deviceFormat = AUDIO_S16SYS;
  int deviceChannels = 2;

  // A clip converted to the device's format, kept while the clip lives.
  struct Chunk {
    std::weak_ptr<const engine::AudioClip> clip;
    std::vector<Uint8> pcm;
    Mix_Chunk chunk{};
  };
  std::map<const engine::AudioClip*, std::unique_ptr<Chunk>> chunks;
  engine::VoiceId next = 1;
  std::vector<engine::VoiceId> channelVoice = std::vector<engine::VoiceId>(kChannels, 0);

  explicit Impl(engine::Log& l) : log(l) {}

  bool tryOpen() {
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) return false;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    deviceRate = freq;
    deviceFormat = format;
    deviceChannels = channels;
    Mix_AllocateChannels(kChannels);
    const char* d = SDL_GetCurrentAudioDriver();
    driver = d ? d : "";
    return true;
  }

  Chunk* chunkFor(const std::shared_ptr<const engine::AudioClip>& clip) {
    auto it = chunks.find(clip.get());
    if (it != chunks.end() && it->second->clip.lock() == clip) return it->second.get();
    if (clip->channels() <= 0 || clip->sampleRate() <= 0 || clip->samples().empty()) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels()), clip->sampleRate(), deviceFormat,
                          static_cast<Uint8>(deviceChannels), deviceRate) < 0) {
      log.error("audio: cannot convert clip " + clip->name() + ": " + SDL_GetError());
      return nullptr;
    }
    auto c = std::make_unique<Chunk>();
    c->clip = clip;
    const std::size_t bytes = clip->samples().size() * sizeof(std::int16_t);
    cvt.len = static_cast<int>(bytes);
    c->pcm.resize(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(c->pcm.data(), clip->samples().data(), bytes);
    cvt.buf = c->pcm.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
      log.error("audio: cannot convert clip " + clip->name() + ": " + SDL_GetError());
      return nullptr;
    }
    c->pcm.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    c->chunk.allocated = 0;
    c->chunk.abuf = c->pcm.data();
    c->chunk.alen = static_cast<Uint32>(c->pcm.size());
    c->chunk.volume = MIX_MAX_VOLUME;
    Chunk* raw = c.get();
    chunks[clip.get()] = std::move(c);
    return raw;
  }

  int channelOf(engine::VoiceId v) const {
    if (v == 0) return -1;
    for (int i = 0; i < kChannels; ++i)
      if (channelVoice[static_cast<std::size_t>(i)] == v) return i;
    return -1;
  }
};

MixerAudioBackend::MixerAudioBackend(engine::Log& log) : impl_(std::make_unique<Impl>(log)) {
  impl_->subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (impl_->subsystem && impl_->tryOpen()) {
    impl_->open = true;
  } else {
    const std::string why = impl_->subsystem ? Mix_GetError() : SDL_GetError();
    // No sound card: SDL's dummy driver keeps the clock of every sound running. The hint keeps
    // SDL_mixer (and later devices) on it when the subsystem had to be started afresh.
    SDL_AudioQuit();
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    bool dummy = false;
    if (impl_->subsystem) {
      dummy = SDL_AudioInit("dummy") == 0;
    } else {
      impl_->subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
      dummy = impl_->subsystem;
    }
    if (dummy && impl_->tryOpen()) {
      impl_->open = true;
      log.info("audio: no sound device (" + why + "); playing silently through SDL's dummy driver");
    } else {
      log.error(std::string("audio: no sound device and no dummy driver: ") + SDL_GetError());
    }
  }
  if (impl_->open) log.info("audio: " + impl_->driver + " at " + std::to_string(impl_->deviceRate) + " Hz");
}

MixerAudioBackend::~MixerAudioBackend() {
  if (impl_->open) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
  }
  impl_->chunks.clear();
  if (impl_->subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::ok() const { return impl_->open; }
std::string MixerAudioBackend::driver() const { return impl_->driver; }

engine::VoiceId MixerAudioBackend::start(const std::shared_ptr<const engine::AudioClip>& clip, float volume, bool loop) {
  if (!impl_->open || !clip) return 0;
  Impl::Chunk* c = impl_->chunkFor(clip);
  if (!c) return 0;
  const int channel = Mix_PlayChannel(-1, &c->chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) return 0;
  Mix_Volume(channel, mixVolume(volume));
  const engine::VoiceId id = impl_->next++;
  impl_->channelVoice[static_cast<std::size_t>(channel)] = id;
  return id;
}

void MixerAudioBackend::stop(engine::VoiceId voice) {
  const int ch = impl_->channelOf(voice);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  impl_->channelVoice[static_cast<std::size_t>(ch)] = 0;
}

void MixerAudioBackend::setVolume(engine::VoiceId voice, float volume) {
  const int ch = impl_->channelOf(voice);
  if (ch >= 0) Mix_Volume(ch, mixVolume(volume));
}

bool MixerAudioBackend::isFinished(engine::VoiceId voice) const {
  const int ch = impl_->channelOf(voice);
  return ch < 0 || !Mix_Playing(ch);
}

void MixerAudioBackend::update() {
  // Free the channels of voices that ended by themselves, and the chunks of clips gone.
  for (int ch = 0; ch < kChannels; ++ch)
    if (impl_->channelVoice[static_cast<std::size_t>(ch)] && !Mix_Playing(ch)) impl_->channelVoice[static_cast<std::size_t>(ch)] = 0;
  for (auto it = impl_->chunks.begin(); it != impl_->chunks.end();) {
    bool inUse = false;
    for (int ch = 0; ch < kChannels && !inUse; ++ch) inUse = impl_->channelVoice[static_cast<std::size_t>(ch)] && Mix_GetChunk(ch) == &it->second->chunk;
    if (it->second->clip.expired() && !inUse) it = impl_->chunks.erase(it);
    else ++it;
  }
}

}  // namespace desktop
