#include "desktop/Meshes.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace desktop {

namespace {

constexpr int kSegments = 16;      // around a cylinder: low-poly on purpose
constexpr int kRoundSegments = 12;  // around a sphere or capsule
constexpr int kRings = 8;           // from pole to pole (even, so a capsule splits at a ring)

// Adds a triangle, turning it so it winds counter-clockwise seen from outside (left-handed:
// the cross product of its edges then points inwards, against the vertex normals).
void triangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const glm::vec3& pa = m.vertices[a].position;
  const glm::vec3& pb = m.vertices[b].position;
  const glm::vec3& pc = m.vertices[c].position;
  const glm::vec3 n = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
  if (glm::dot(glm::cross(pb - pa, pc - pa), n) > 0.0f) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

std::uint32_t vertex(MeshData& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
  m.vertices.push_back({p, n, uv});
  return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

// A flat quad from a corner and two edges.
void quad(MeshData& m, glm::vec3 corner, glm::vec3 u, glm::vec3 v, glm::vec3 n) {
  const auto a = vertex(m, corner, n, {0, 0});
  const auto b = vertex(m, corner + u, n, {1, 0});
  const auto c = vertex(m, corner + u + v, n, {1, 1});
  const auto d = vertex(m, corner + v, n, {0, 1});
  triangle(m, a, b, c);
  triangle(m, a, c, d);
}

MeshData box() {
  MeshData m;
  const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i) {
    const glm::vec3 n = axes[i];
    const glm::vec3 u = axes[(i + 1) % 3];
    const glm::vec3 v = axes[(i + 2) % 3];
    for (float s : {1.0f, -1.0f}) quad(m, s * 0.5f * n - 0.5f * u - 0.5f * v, u, v, s * n);
  }
  return m;
}

// Rings of a sphere of radius 0.5, the upper half lifted by `stretch` and the lower half
// lowered by it (a capsule when stretch > 0).
MeshData roundShape(float stretch) {
  MeshData m;
  const int rings = kRings;
  const float pi = glm::pi<float>();
  std::vector<std::uint32_t> grid;
  for (int r = 0; r <= rings; ++r) {
    const float phi = pi * static_cast<float>(r) / rings;  // 0 at the top
    const float y = std::cos(phi) * 0.5f;
    const float ring = std::sin(phi) * 0.5f;
    const float lift = stretch > 0.0f ? (r <= rings / 2 ? stretch : -stretch) : 0.0f;
    for (int s = 0; s <= kRoundSegments; ++s) {
      const float theta = 2.0f * pi * static_cast<float>(s) / kRoundSegments;
      const glm::vec3 n{std::cos(theta) * std::sin(phi), std::cos(phi), std::sin(theta) * std::sin(phi)};
      const glm::vec3 p{std::cos(theta) * ring, y + lift, std::sin(theta) * ring};
      grid.push_back(vertex(m, p, n, {static_cast<float>(s) / kRoundSegments, 1.0f - static_cast<float>(r) / rings}));
    }
    // A capsule repeats the equator so that its straight middle has its own two rings.
    if (stretch > 0.0f && r == rings / 2) {
      for (int s = 0; s <= kRoundSegments; ++s) {
        const float theta = 2.0f * pi * static_cast<float>(s) / kRoundSegments;
        const glm::vec3 n{std::cos(theta), 0.0f, std::sin(theta)};
        grid.push_back(vertex(m, {n.x * 0.5f, -stretch, n.z * 0.5f}, n, {static_cast<float>(s) / kRoundSegments, 0.5f}));
      }
    }
  }
  const int ringCount = rings + 1 + (stretch > 0.0f ? 1 : 0);
  const int stride = kRoundSegments + 1;
  for (int r = 0; r + 1 < ringCount; ++r)
    for (int s = 0; s < kRoundSegments; ++s) {
      const auto a = grid[r * stride + s], b = grid[r * stride + s + 1];
      const auto c = grid[(r + 1) * stride + s + 1], d = grid[(r + 1) * stride + s];
      if (r != 0) triangle(m, a, b, c);               // the top ring is a single point
      if (r + 2 != ringCount) triangle(m, a, c, d);   // so is the bottom one
    }
  return m;
}

MeshData cylinder() {
  MeshData m;
  const float pi = glm::pi<float>();
  for (int s = 0; s < kSegments; ++s) {
    const float t0 = 2.0f * pi * static_cast<float>(s) / kSegments;
    const float t1 = 2.0f * pi * static_cast<float>(s + 1) / kSegments;
    const glm::vec3 n0{std::cos(t0), 0, std::sin(t0)}, n1{std::cos(t1), 0, std::sin(t1)};
    const float u0 = static_cast<float>(s) / kSegments, u1 = static_cast<float>(s + 1) / kSegments;
    const auto a = vertex(m, n0 * 0.5f + glm::vec3(0, -1, 0), n0, {u0, 0});
    const auto b = vertex(m, n1 * 0.5f + glm::vec3(0, -1, 0), n1, {u1, 0});
    const auto c = vertex(m, n1 * 0.5f + glm::vec3(0, 1, 0), n1, {u1, 1});
    const auto d = vertex(m, n0 * 0.5f + glm::vec3(0, 1, 0), n0, {u0, 1});
    triangle(m, a, b, c);
    triangle(m, a, c, d);
    for (float y : {1.0f, -1.0f}) {
      const glm::vec3 n{0, y, 0};
      const auto centre = vertex(m, {0, y, 0}, n, {0.5f, 0.5f});
      const auto e0 = vertex(m, n0 * 0.5f + n, n, {0.5f + n0.x * 0.5f, 0.5f + n0.z * 0.5f});
      const auto e1 = vertex(m, n1 * 0.5f + n, n, {0.5f + n1.x * 0.5f, 0.5f + n1.z * 0.5f});
      triangle(m, centre, e0, e1);
    }
  }
  return m;
}

}  // namespace

MeshData buildPrimitive(engine::Primitive primitive) {
  using engine::Primitive;
  switch (primitive) {
    case Primitive::Box: return box();
    case Primitive::Sphere: return roundShape(0.0f);
    case Primitive::Capsule: return roundShape(0.5f);
    case Primitive::Cylinder: return cylinder();
    case Primitive::Plane: {
      MeshData m;
      quad(m, {-5, 0, -5}, {10, 0, 0}, {0, 0, 10}, {0, 1, 0});
      return m;
    }
    case Primitive::Quad: {
      MeshData m;
      quad(m, {-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
      return m;
    }
  }
  return box();
}

}  // namespace desktop
