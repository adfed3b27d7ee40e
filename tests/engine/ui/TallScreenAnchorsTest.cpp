// An element placed one way on a wide screen and another on a tall one, switching as the screen
// turns, and keeping a change made to its own placement before it was first shown.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/TallScreenAnchors.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {

TEST_F(UiFixture, AnElementTakesItsTallPlacementOnlyWhileTheScreenIsTall) {
  setScreen(1920, 1080);
  auto& canvas = makeCanvas();
  // Its own: the middle half of the width, 100 units tall at the foot.
  auto& strip = makeElement("Strip", canvas, {{0.25f, 0}, {0.75f, 0}, {0.5f, 0}, {0, 0}, {0, 100}});
  strip.setActive(false);
  auto& tall = strip.addComponent<TallScreenAnchors>();
  tall.anchorMin = {0, 0};
  tall.anchorMax = {1, 0};
  tall.anchoredPosition = {0, 0};
  tall.sizeOffset = {-80, 100};
  // Changed before it is first shown (as the left-handed mirror does): that is its own now.
  auto* rt = strip.getComponent<RectTransform>();
  rt->setAnchors({0.2f, 0}, {0.7f, 0});
  strip.setActive(true);
  frame();
  const float wideCanvas = canvas.getComponent<RectTransform>()->rect().width;
  EXPECT_NEAR(rt->rect().width, 0.5f * wideCanvas, 0.01f);
  EXPECT_EQ(rt->anchorMin(), glm::vec2(0.2f, 0));

  setScreen(1080, 2400);
  frame();
  const float tallCanvas = canvas.getComponent<RectTransform>()->rect().width;
  EXPECT_NEAR(rt->rect().width, tallCanvas - 80.0f, 0.01f) << "the whole width less 40 units a side";
  EXPECT_EQ(rt->rect().height, 100.0f);

  setScreen(2400, 1080);
  frame();
  EXPECT_EQ(rt->anchorMin(), glm::vec2(0.2f, 0)) << "turned back: its own placement again";
  EXPECT_EQ(rt->anchorMax(), glm::vec2(0.7f, 0));
  EXPECT_EQ(rt->sizeOffset(), glm::vec2(0, 100));
}

}  // namespace
