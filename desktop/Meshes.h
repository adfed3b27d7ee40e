#pragma once
// Vertex data of the primitive shapes, built once on the CPU and uploaded by the renderer.
// Triangles wind counter-clockwise as seen from outside in the engine's left-handed space, so
// back faces can be culled with the default GL front face.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/ShapeRenderer.h"

namespace desktop {

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  std::size_t triangleCount() const { return indices.size() / 3; }
};

MeshData buildPrimitive(engine::Primitive primitive);

}  // namespace desktop
