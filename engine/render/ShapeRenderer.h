#pragma once
// Draws one primitive shape at its object's transform, in a flat colour or with a texture.
// Shapes are unit sized around the object's origin: box 1x1x1, sphere of diameter 1, capsule and
// cylinder 2 high and 1 across (along y), plane 10x10 facing +y, quad 1x1 facing -z.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Texture.h"

namespace engine {

enum class Primitive : int { Box, Sphere, Capsule, Cylinder, Plane, Quad };
constexpr int kPrimitiveCount = 6;

class ShapeRenderer : public Behaviour {
 public:
  Primitive primitive = Primitive::Box;
  Color color{};
  // Multiplied by `color`; none draws the colour alone.
  AssetRef<Texture> texture;
  // Lit by the scene's light; unlit shapes (signs, markers) show their colour as it is.
  bool lit = true;

  void describe(Describer& d) override;
};

}  // namespace engine
