# Files of engine/audio
list(APPEND ENGINE_SOURCES audio/AudioClip.cpp audio/AudioListener.cpp audio/AudioSource.cpp audio/AudioSystem.cpp audio/RecordingAudioBackend.cpp
  audio/installAudio.cpp audio/registerAudioComponents.cpp)
