#pragma once
// The channel screens' canvas fitting: a landscape screen matches the height against a 1024 x 576
// reference, a portrait (or square) one matches the width against 576 x 1024.
#include <glm/vec2.hpp>

namespace engine {
class CanvasScaler;
}

namespace game {

struct ScreenFit {
  float match = 0.0f;
  glm::vec2 referenceResolution{576.0f, 1024.0f};
};

ScreenFit screenFitFor(glm::ivec2 screenPixels);
void fitCanvasToScreen(engine::CanvasScaler& scaler, glm::ivec2 screenPixels);

}  // namespace game
