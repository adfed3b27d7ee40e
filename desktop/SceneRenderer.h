#pragma once
// Draws the world's shape renderers through every enabled camera, in depth order, each into its
// viewport rectangle. Shapes are instanced: one draw call per batch of the same primitive and
// material (texture, lit or not) seen by a camera.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "desktop/RedrawPolicy.h"
#include "desktop/RenderStats.h"

namespace engine {
class World;
}

namespace desktop {

class TextureCache;

class SceneRenderer {
 public:
  // Needs a current GL context; `gles` picks the shader header.
  SceneRenderer(bool gles, TextureCache& textures);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Empty when the renderer is ready, otherwise what failed (a shader error).
  const std::string& error() const;
  // Draws the cameras of `world` into the current framebuffer of size `screen`. Without any
  // enabled camera the screen is cleared to black.
  RenderStats draw(const engine::World& world, glm::ivec2 screen);

  // The same in two steps, so a frame can first learn whether its scene changed: `prepare`
  // gathers what the cameras see and describes it (`signature`); `drawPrepared` draws it. The
  // world must not change in between.
  void prepare(const engine::World& world, glm::ivec2 screen);
  const FrameSignature& signature() const;
  RenderStats drawPrepared();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace desktop
