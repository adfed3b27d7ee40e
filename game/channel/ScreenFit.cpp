/*
 * Chooses the canvas scaling from the screen's orientation and hands it to the scaler.
 */
#include "game/channel/ScreenFit.h"

#include "engine/ui/CanvasScaler.h"

namespace game {

ScreenFit screenFitFor(glm::ivec2 screen) {
  // On 1920 x 1080 the canvas is 576 units high and its width follows the screen's shape.
  if (screen.x > screen.y) return {1.0f, {1024.0f, 576.0f}};
  return {0.0f, {576.0f, 1024.0f}};
}

void fitCanvasToScreen(engine::CanvasScaler& scaler, glm::ivec2 screen) {
  const ScreenFit fit = screenFitFor(screen);
  scaler.setMatchWidthOrHeight(fit.match);
  scaler.setReferenceResolution(fit.referenceResolution);
}

}  // namespace game
