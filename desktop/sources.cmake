# Files of desktop/ (set(DESKTOP_SOURCES ...))
set(DESKTOP_SOURCES
  Backdrop.cpp ConsoleQuiet.cpp FontLibrary.cpp GlDebug.cpp GlShader.cpp InputTranslator.cpp Meshes.cpp
  MixerAudioBackend.cpp RedrawPolicy.cpp SceneRenderer.cpp Screenshot.cpp TextureCache.cpp TouchScreen.cpp UiAtlas.cpp UiRenderer.cpp
  Window.cpp WindowRunner.cpp)
