/*
 * Checks that the render components can be made from their names and filled from described fields,
 * the two things a scene file relies on, and how the world's active light is chosen. The probe
 * stands in for a loader: a component's describe() hands it one field after another, and it writes
 * an enum through the pointer in the slot.
 */
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/registerEngineComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ShapeRenderer.h"

using namespace engine;

namespace {

// Collects field names, and sets enum fields by name, as a scene loader would.
class FieldProbe : public Describer {
 public:
  std::vector<std::string> names;
  std::string enumName;
  std::string enumValue;
  // The name is kept before the filter, so names collects fields of other kinds too, while just
  // the one called enumName is written. An enumValue the slot does not list leaves the field
  // unchanged.
  void visitField(std::string_view name, FieldSlot slot) override {
    names.emplace_back(name);
    if (name != enumName) return;
    if (auto* e = std::get_if<EnumSlot>(&slot))
      for (const auto& [n, v] : e->names)
        if (n == enumValue) *e->value = v;
  }
};

TEST(RenderComponentsTest, RegisteredByName) {
  ComponentRegistry registry;
  registerEngineComponents(registry);
  for (const char* name : {"ShapeRenderer", "Camera", "Light"}) {
    const ComponentType* type = registry.find(name);
    ASSERT_NE(type, nullptr) << name;
    auto made = type->create();
    ASSERT_NE(made, nullptr) << name;
  }
  World world;
  GameObject& o = world.createObject("cube");
  // Adding by registry type yields a base reference, so the cast proves that the concrete class
  // was made.
  auto& c = o.addComponent(*registry.find("ShapeRenderer"));
  EXPECT_NE(dynamic_cast<ShapeRenderer*>(&c), nullptr);
}

TEST(RenderComponentsTest, EnumFieldsSetByName) {
  ShapeRenderer mesh;
  FieldProbe probe;
  probe.enumName = "primitive";
  probe.enumValue = "Cylinder";
  mesh.describe(probe);
  EXPECT_EQ(mesh.primitive, Primitive::Cylinder);

  Camera cam;
  FieldProbe camProbe;
  camProbe.enumName = "projection";
  camProbe.enumValue = "Orthographic";
  cam.describe(camProbe);
  EXPECT_TRUE(cam.orthographic());
  for (const char* f : {"viewHalfHeight", "fieldOfView", "depth", "viewportX", "viewportWidth", "backgroundColor"})
    EXPECT_NE(std::find(camProbe.names.begin(), camProbe.names.end(), f), camProbe.names.end()) << f;
}

TEST(RenderComponentsTest, ActiveLightIsFirstEnabled) {
  World world;
  EXPECT_EQ(Light::active(world), nullptr);
  Light& sun = world.createObject("sun").addComponent<Light>();
  Light& fill = world.createObject("fill").addComponent<Light>();
  // Both lights are enabled here and sun was created first; disabling it hands the role to fill.
  EXPECT_EQ(Light::active(world), &sun);
  sun.setEnabled(false);
  EXPECT_EQ(Light::active(world), &fill);
}

}  // namespace
