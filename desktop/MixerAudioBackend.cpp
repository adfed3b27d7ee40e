#include "desktop/MixerAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include <SDL.h>

#include "desktop/ConsoleQuiet.h"
#include "engine/audio/AudioClip.h"
#include "engine/services/Log.h"

namespace desktop {

// The voices are mixed here, on SDL's audio device, rather than through a mixing library: the
// game decodes its own clips, so all a voice needs is its samples in the device's format, a
// position and a volume. (A mixing library would also bring its decoders and theirs, a few
// megabytes of libraries loaded for nothing.)

namespace {
constexpr int kChannels = 32;
constexpr int kRate = 44100;
constexpr Uint16 kSamplesPerCallback = 1024;

int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * SDL_MIX_MAXVOLUME)); }
}  // namespace

struct MixerAudioBackend::Impl {
  engine::Log& log;
  bool tried = false;  // open() has run
  bool open = false;
  bool subsystem = false;  // holds one reference on SDL's audio subsystem
  SDL_AudioDeviceID device = 0;
  std::string driver;
  int deviceRate = kRate;
  SDL_AudioFormat deviceFormat = AUDIO_S16SYS;
  int deviceChannels = 2;
  Uint8 silence = 0;

  // A clip converted to the device's format, kept while the clip lives.
  struct Chunk {
    std::weak_ptr<const engine::AudioClip> clip;
    std::vector<Uint8> pcm;
  };
  std::map<const engine::AudioClip*, std::unique_ptr<Chunk>> chunks;

  // One channel of the device. The audio thread reads and advances these; the main thread
  // changes them only under the device's lock.
  struct Channel {
    engine::VoiceId voice = 0;  // 0: free
    const Chunk* chunk = nullptr;
    std::size_t position = 0;  // bytes into chunk->pcm
    int volume = SDL_MIX_MAXVOLUME;
    bool loop = false;
    bool playing = false;
    // Started before the device opened: converted and played from its start when it does.
    std::shared_ptr<const engine::AudioClip> waiting;
  };
  std::vector<Channel> channels = std::vector<Channel>(kChannels);
  engine::VoiceId next = 1;

  explicit Impl(engine::Log& l) : log(l) {}

  // Before the device opens there is no audio thread to keep out.
  struct Lock {
    SDL_AudioDeviceID device;
    explicit Lock(SDL_AudioDeviceID d) : device(d) {
      if (device) SDL_LockAudioDevice(device);
    }
    ~Lock() {
      if (device) SDL_UnlockAudioDevice(device);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
  };

  // Runs on SDL's audio thread with the device locked.
  static void SDLCALL mix(void* user, Uint8* stream, int length) {
    auto& self = *static_cast<Impl*>(user);
    SDL_memset(stream, self.silence, static_cast<std::size_t>(length));
    for (Channel& c : self.channels) {
      if (!c.playing || !c.chunk) continue;
      const std::vector<Uint8>& pcm = c.chunk->pcm;
      Uint8* out = stream;
      std::size_t wanted = static_cast<std::size_t>(length);
      while (wanted > 0) {
        if (c.position >= pcm.size()) {
          if (!c.loop || pcm.empty()) {
            c.playing = false;
            break;
          }
          c.position = 0;
        }
        const std::size_t n = std::min(wanted, pcm.size() - c.position);
        if (c.volume > 0)
          SDL_MixAudioFormat(out, pcm.data() + c.position, self.deviceFormat, static_cast<Uint32>(n), c.volume);
        c.position += n;
        out += n;
        wanted -= n;
      }
      if (!c.loop && c.position >= pcm.size()) c.playing = false;
    }
  }

  bool tryOpen() {
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kSamplesPerCallback;
    want.callback = &Impl::mix;
    want.userdata = this;
    SDL_AudioSpec have{};
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                 SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) return false;
    deviceRate = have.freq;
    deviceFormat = have.format;
    deviceChannels = have.channels;
    silence = have.silence;
    const char* d = SDL_GetCurrentAudioDriver();
    driver = d ? d : "";
    SDL_PauseAudioDevice(device, 0);
    return true;
  }

  void close() {
    if (device) SDL_CloseAudioDevice(device);  // waits for a running callback
    device = 0;
    open = false;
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
    c->pcm.shrink_to_fit();
    if (c->pcm.empty()) return nullptr;
    Chunk* raw = c.get();
    if (it != chunks.end()) {
      // A new clip at the address of one gone: what still plays the old one stops with it.
      Lock lock(device);
      for (Channel& ch : channels)
        if (ch.chunk == it->second.get()) ch = Channel{};
      it->second = std::move(c);
    } else {
      chunks[clip.get()] = std::move(c);
    }
    return raw;
  }

  int channelOf(engine::VoiceId v) const {
    if (v == 0) return -1;
    for (int i = 0; i < kChannels; ++i)
      if (channels[static_cast<std::size_t>(i)].voice == v) return i;
    return -1;
  }

};

MixerAudioBackend::MixerAudioBackend(engine::Log& log, DeviceOpening opening) : impl_(std::make_unique<Impl>(log)) {
  if (opening == DeviceOpening::Now) open();
}

void MixerAudioBackend::open() {
  if (impl_->tried) return;
  impl_->tried = true;
  quietAlsa();
  impl_->subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (impl_->subsystem && impl_->tryOpen()) {
    impl_->open = true;
  } else {
    const std::string why = SDL_GetError();
    // No sound card: SDL's dummy driver keeps the clock of every sound running. The hint keeps
    // later devices on it when the subsystem had to be started afresh.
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
      impl_->log.info("audio: no sound device (" + why + "); playing silently through SDL's dummy driver");
    } else {
      impl_->log.error(std::string("audio: no sound device and no dummy driver: ") + SDL_GetError());
    }
  }
  if (impl_->open) impl_->log.info("audio: " + impl_->driver + " at " + std::to_string(impl_->deviceRate) + " Hz");
  // The voices that waited for the device, from their start (or gone with it).
  for (Impl::Channel& ch : impl_->channels) {
    if (!ch.waiting) continue;
    const Impl::Chunk* c = impl_->open ? impl_->chunkFor(ch.waiting) : nullptr;
    Impl::Lock lock(impl_->device);
    if (c) {
      ch.chunk = c;
      ch.waiting.reset();
    } else {
      ch = Impl::Channel{};
    }
  }
}

MixerAudioBackend::~MixerAudioBackend() {
  impl_->close();
  impl_->chunks.clear();
  if (impl_->subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::ok() const { return impl_->open; }
std::string MixerAudioBackend::driver() const { return impl_->driver; }

engine::VoiceId MixerAudioBackend::start(const std::shared_ptr<const engine::AudioClip>& clip, float volume, bool loop) {
  if (!clip) return 0;
  if (!impl_->tried) {
    if (clip->channels() <= 0 || clip->sampleRate() <= 0 || clip->samples().empty()) return 0;
    for (Impl::Channel& ch : impl_->channels) {
      if (ch.playing) continue;
      ch = Impl::Channel{impl_->next++, nullptr, 0, mixVolume(volume), loop, true, clip};
      return ch.voice;
    }
    return 0;
  }
  if (!impl_->open) return 0;
  const Impl::Chunk* c = impl_->chunkFor(clip);
  if (!c) return 0;
  Impl::Lock lock(impl_->device);
  for (Impl::Channel& ch : impl_->channels) {
    if (ch.playing) continue;
    const engine::VoiceId id = impl_->next++;
    ch = Impl::Channel{id, c, 0, mixVolume(volume), loop, true, nullptr};
    return id;
  }
  return 0;  // every channel is busy
}

void MixerAudioBackend::stop(engine::VoiceId voice) {
  const int ch = impl_->channelOf(voice);
  if (ch < 0) return;
  Impl::Lock lock(impl_->device);
  impl_->channels[static_cast<std::size_t>(ch)] = Impl::Channel{};
}

void MixerAudioBackend::setVolume(engine::VoiceId voice, float volume) {
  const int ch = impl_->channelOf(voice);
  if (ch < 0) return;
  Impl::Lock lock(impl_->device);
  impl_->channels[static_cast<std::size_t>(ch)].volume = mixVolume(volume);
}

bool MixerAudioBackend::isFinished(engine::VoiceId voice) const {
  const int ch = impl_->channelOf(voice);
  if (ch < 0) return true;
  Impl::Lock lock(impl_->device);
  return !impl_->channels[static_cast<std::size_t>(ch)].playing;
}

void MixerAudioBackend::update() {
  if (!impl_->open) return;
  // Free the channels of voices that ended by themselves, and the chunks of clips gone.
  Impl::Lock lock(impl_->device);
  for (Impl::Channel& ch : impl_->channels)
    if (ch.voice && !ch.playing) ch = Impl::Channel{};
  for (auto it = impl_->chunks.begin(); it != impl_->chunks.end();) {
    bool inUse = false;
    for (const Impl::Channel& ch : impl_->channels) inUse = inUse || ch.chunk == it->second.get();
    if (it->second->clip.expired() && !inUse) it = impl_->chunks.erase(it);
    else ++it;
  }
}

}  // namespace desktop
