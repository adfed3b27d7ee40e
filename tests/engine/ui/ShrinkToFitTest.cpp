/*
 * Runs dialogs of several sizes through ShrinkToFit and checks both the scale it sets and that the
 * resulting screen rectangle stays on the screen. The cases share one test body and differ in
 * screen, dialog size and expected scale.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/ShrinkToFit.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

class ShrinkToFitTest : public uitest::UiFixture {};

struct Case {
  const char* name;
  glm::ivec2 screen;
  glm::vec2 dialog;
  float scale;
};

// The canvas is the 1920x1080 reference matched halfway, so its size in canvas units is the
// screen divided by the geometric mean of the two ratios.
TEST_F(ShrinkToFitTest, ADialogTooTallOrTooWideIsScaledDownToFitWithItsMarginAndNeverUp) {
  const Case cases[] = {
      {"fits", {1920, 1080}, {880, 800}, 1.0f},
      {"too tall", {1920, 1080}, {880, 1130}, (1080.0f - 40.0f) / 1130.0f},
      {"too wide on a portrait screen", {1080, 1920}, {1200, 900}, (1080.0f - 40.0f) / 1200.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setScreen(c.screen.x, c.screen.y);
    auto& canvas = makeCanvas();
    auto& dialog = makeElement("Dialog", canvas, {.size = c.dialog});
    auto& fit = dialog.addComponent<engine::ShrinkToFit>();
    fit.margin = 20.0f;
    frame();
    EXPECT_NEAR(dialog.transform().localScale().x, c.scale, 1e-4f);
    EXPECT_NEAR(dialog.transform().localScale().y, c.scale, 1e-4f);
    const engine::Rect r = engine::screenRectOf(dialog);
    EXPECT_GE(r.y, 0.0f);
    EXPECT_LE(r.y + r.height, static_cast<float>(c.screen.y) + 0.01f);
    EXPECT_GE(r.x, 0.0f);
    EXPECT_LE(r.x + r.width, static_cast<float>(c.screen.x) + 0.01f);
    // Removed at once, so the next case starts without this canvas.
    world.destroyImmediate(canvas);
  }
}

}  // namespace
