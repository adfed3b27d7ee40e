// The won panel's burst: its pieces fly from the centre to their places, then fade out and stay
// out of the way; it plays again each time it is shown.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/installEngineSystems.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/results/WinBurst.h"

namespace {

using game::WinBurst;

// Checks the burst's pose curve by itself, then the burst as played in a world. The pose test
// calls the static poseAt with a progress and the progress at which fading starts, so it needs no
// scene. The fixture hangs one coin under an inactive burst object; its test shows, steps and
// hides that object, reading the coin's position and alpha along the way.
TEST(WinBurstPose, StartsSmallAtTheCentreAndEndsInPlaceInvisible) {
  const WinBurst::Pose start = WinBurst::poseAt(0.0f, 0.55f);
  EXPECT_FLOAT_EQ(start.reach, 0.0f);
  EXPECT_FLOAT_EQ(start.alpha, 1.0f);
  EXPECT_LT(start.scale, 0.5f);
  const WinBurst::Pose before = WinBurst::poseAt(0.5f, 0.55f);
  EXPECT_FLOAT_EQ(before.alpha, 1.0f);
  EXPECT_GT(before.reach, 0.8f) << "it flies out fast and settles";
  // An even fade from 0.55 to 1 is half done here: (0.775 - 0.55) / 0.45 = 0.5.
  EXPECT_NEAR(WinBurst::poseAt(0.775f, 0.55f).alpha, 0.5f, 1e-5f);
  const WinBurst::Pose end = WinBurst::poseAt(1.0f, 0.55f);
  EXPECT_FLOAT_EQ(end.reach, 1.0f);
  EXPECT_FLOAT_EQ(end.scale, 1.0f);
  EXPECT_FLOAT_EQ(end.alpha, 0.0f);
  EXPECT_FLOAT_EQ(WinBurst::poseAt(3.0f, 0.55f).alpha, 0.0f);
}

class WinBurstTest : public ::testing::Test {
 protected:
  WinBurstTest() {
    engine::installEngineSystems(world);
    world.setActiveScene(world.createScene("Results"));
    burstObject = &world.createObject("WinBurst");
    // Inactive before WinBurst is added, so the test's first setActive(true) counts as a showing.
    burstObject->setActive(false);
    burstObject->addComponent<engine::RectTransform>();
    engine::GameObject& coin = world.createObject("Coin", burstObject);
    rect = &coin.addComponent<engine::RectTransform>();
    rect->setAnchoredPosition({300.0f, 100.0f});
    image = &coin.addComponent<engine::Image>();
    burst = &burstObject->addComponent<WinBurst>();
    burst->duration = 0.9f;
  }
  void seconds(float s) {
    // Adding 0.5 rounds to the nearest frame: 0.3 s gives 18 steps even if the product falls just
    // short.
    for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) world.step(1.0f / 60.0f);
  }

  engine::World world;
  engine::GameObject* burstObject = nullptr;
  engine::RectTransform* rect = nullptr;
  engine::Image* image = nullptr;
  WinBurst* burst = nullptr;
};

TEST_F(WinBurstTest, EachShowingFliesThePiecesOutToWhereTheSceneSetThem) {
  // The second pass begins with the coin in place and transparent, so activation itself must reset
  // it, before any step.
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    burstObject->setActive(true);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
    seconds(0.3f);
    EXPECT_GT(rect->anchoredPosition().x, 100.0f);
    EXPECT_LT(rect->anchoredPosition().x, 300.0f);
    seconds(1.0f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 300.0f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 100.0f);
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);
    burstObject->setActive(false);
  }
}

}  // namespace
