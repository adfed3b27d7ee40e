// A camera's viewport follows a UI element's rectangle: where the layout puts it on the screen,
// inside the safe area, and again after the screen changes.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/services/Log.h"
#include "engine/ui/RectViewport.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {

TEST_F(UiFixture, ACameraDrawsWhereItsElementIsLaidOutInsideTheSafeArea) {
  setScreen(2400, 1080);
  world.app().setSafeArea({120, 0, 80, 40});
  auto& canvas = makeCanvas();
  auto& lens = world.createObject("Lens");
  auto& camera = lens.addComponent<Camera>();
  // The right half of the canvas, less 100 units at its foot.
  auto& picture = makeElement("Picture", canvas, {{0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 50}, {0, -100}});
  picture.setActive(false);  // its field set before it wakes, as a scene sets it
  picture.addComponent<RectViewport>().cameras.push_back(Ref<Camera>(&camera));
  picture.setActive(true);
  frame();
  const Rect r = screenRectOf(picture);
  const glm::vec4 drawn = camera.pixelRect();
  EXPECT_NEAR(drawn.x, r.x, 0.01f);
  EXPECT_NEAR(drawn.y, r.y, 0.01f);
  EXPECT_NEAR(drawn.z, r.width, 0.01f);
  EXPECT_NEAR(drawn.w, r.height, 0.01f);
  EXPECT_NEAR(drawn.x, 120.0f + 1100.0f, 0.01f) << "the middle of the 2200 pixels the inset leaves";
  EXPECT_GT(drawn.y, 40.0f) << "above the inset at the foot, and the 100 units above it";

  setScreen(1080, 2400);
  world.app().setSafeArea({});
  frame();
  EXPECT_NEAR(camera.pixelRect().x, 540.0f, 0.01f) << "a new screen moves the picture with the element";
  EXPECT_NEAR(camera.pixelRect().z, 540.0f, 0.01f);
}

TEST_F(UiFixture, AViewportWithoutARectangleSaysSoAndLeavesItsCameras) {
  auto log = std::make_shared<CaptureSink>();
  world.log().addSink(log);
  auto& lens = world.createObject("Lens");
  auto& camera = lens.addComponent<Camera>();
  camera.viewportRect = {0.1f, 0.2f, 0.3f, 0.4f};
  auto& plain = world.createObject("Plain");
  plain.setActive(false);
  plain.addComponent<RectViewport>().cameras.push_back(Ref<Camera>(&camera));
  plain.setActive(true);
  frame();
  EXPECT_EQ(camera.viewportRect, glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
  ASSERT_EQ(log->lines().size(), 1u);
  EXPECT_EQ(log->lines()[0].text, "RectViewport on 'Plain' has no RectTransform: its cameras keep their viewports");
}

}  // namespace
