#pragma once
// Draws every enabled root canvas over the scene, in layer order: images (sprite or colour,
// filled in part) and texts (the CJK font, colour tags honoured), in hierarchy order within a
// canvas. Quads that share a texture go out in one draw call, and text and small sprites share
// one atlas, so a HUD costs a handful of calls.
#include <memory>

#include <glm/vec2.hpp>

#include "desktop/RedrawPolicy.h"
#include "desktop/RenderStats.h"

namespace engine {
class Log;
class World;
}

namespace desktop {

class FontLibrary;
class TextureCache;

class UiRenderer {
 public:
  UiRenderer(bool gles, TextureCache& textures, FontLibrary& fonts, engine::Log& log);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Lays each root canvas out for `screen` and draws it into the current framebuffer.
  RenderStats draw(engine::World& world, glm::ivec2 screen);

  // The same in two steps: `prepare` builds the frame's quads (pictures go to the atlas) and
  // describes them (`signature`); `drawPrepared` sends them to the GL.
  void prepare(engine::World& world, glm::ivec2 screen);
  const FrameSignature& signature() const;
  // The prepared frame has a dialog's dimming layer over the whole screen: what lies behind it
  // can be shown at a low rate.
  bool dimsTheScreen() const;
  RenderStats drawPrepared();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace desktop
