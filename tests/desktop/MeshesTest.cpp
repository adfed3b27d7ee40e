/*
 * Builds the mesh of each listed primitive and compares it with a table of expected bounds and
 * facing. Normals must have unit length and triangles must be wound for a left-handed system, or
 * shapes would be lit or culled wrongly.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "desktop/Meshes.h"

using desktop::buildPrimitive;
using engine::Primitive;

namespace {

struct ShapeCase {
  Primitive primitive;
  const char* name;
  glm::vec3 min, max;
  // Flat shapes face one way; closed shapes face away from their centre (zero here).
  glm::vec3 facing;
};

TEST(MeshesTest, PrimitivesHaveTheirSizeAndFaceOutwards) {
  const ShapeCase cases[] = {
      {Primitive::Box, "box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {}},
      {Primitive::Sphere, "sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {}},
      {Primitive::Capsule, "capsule", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, {}},
      {Primitive::Cylinder, "cylinder", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, {}},
      {Primitive::Plane, "plane", {-5, 0, -5}, {5, 0, 5}, {0, 1, 0}},
      {Primitive::Quad, "quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {0, 0, -1}},
  };
  for (const auto& c : cases) {
    const desktop::MeshData m = buildPrimitive(c.primitive);
    ASSERT_FALSE(m.indices.empty()) << c.name;
    ASSERT_EQ(m.indices.size() % 3, 0u) << c.name;
    // Starts inside out, so the first vertex replaces both corners.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : m.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << c.name;
    }
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(lo[i], c.min[i], 1e-4f) << c.name << " axis " << i;
      EXPECT_NEAR(hi[i], c.max[i], 1e-4f) << c.name << " axis " << i;
    }
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
      ASSERT_LT(m.indices[t + 2], m.vertices.size());
      const glm::vec3 a = m.vertices[m.indices[t]].position;
      const glm::vec3 b = m.vertices[m.indices[t + 1]].position;
      const glm::vec3 d = m.vertices[m.indices[t + 2]].position;
      const glm::vec3 cross = glm::cross(b - a, d - a);
      // A triangle without area has no direction, which would make the winding check below
      // meaningless.
      ASSERT_GT(glm::length(cross), 1e-7f) << c.name << " has a degenerate triangle " << t / 3;
      // The closed shapes are convex and centred on the origin, so a triangle's centre points
      // outwards from it. The quad faces -z, so its cross product must point to +z for the dot
      // product to be negative.
      const glm::vec3 outward = c.facing == glm::vec3(0) ? (a + b + d) / 3.0f : c.facing;
      // Left-handed: counter-clockwise seen from outside means the edge cross product points in.
      EXPECT_LT(glm::dot(cross, outward), 0.0f) << c.name << " triangle " << t / 3;
    }
  }
}

TEST(MeshesTest, BoxIsTwelveFlatTriangles) {
  const desktop::MeshData m = buildPrimitive(Primitive::Box);
  // Six faces of two triangles each.
  EXPECT_EQ(m.triangleCount(), 12u);
  for (const auto& v : m.vertices) {
    // Each vertex's normal is the axis of the face it sits on.
    const int axis = std::abs(v.normal.x) > 0.5f ? 0 : std::abs(v.normal.y) > 0.5f ? 1 : 2;
    // On the -x face the normal is -1 and the position -0.5. Corners shared between faces with
    // averaged normals would fail: 0.5 * 0.577 is about 0.289, not 0.5.
    EXPECT_NEAR(v.position[axis], 0.5f * v.normal[axis], 1e-6f);
  }
}

}  // namespace
