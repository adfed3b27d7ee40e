// The open map of the shipped gameplay scene on the desktop's and the phones' shapes, bare and
// with a safe-area inset, for either hand: the cameras draw exactly inside the frame, a drag pans
// the map only where the picture is, and the move stick keeps clear of the frame.
#include <string>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameConstants.h"
#include "game/core/PreferenceKeys.h"
#include "game/day/MapCamera.h"
#include "tests/game/scenario/ScenarioFixture.h"
#include "tests/game/scenario/ScreenShapes.h"

namespace scenario {
namespace {

class MapFrameTest : public ScenarioTest, public ::testing::WithParamInterface<std::tuple<ScreenShape, bool>> {
 protected:
  void SetUp() override {
    ScenarioTest::SetUp();
    const auto& [screen, leftHanded] = GetParam();
    world->app().setScreenSize(screen.size);
    world->app().setSafeArea(screen.inset);
    world->prefs().setInt(game::prefkeys::kLeftHanded, leftHanded ? 1 : 0);
    game::GameConstants::levelNo = 1;
    loadScene("GamePlay");
    stepSeconds(4.5f);
    clickOn("OkButton");
    clickOn("MapButton");
    ASSERT_TRUE(object("MapView").activeInTree());
  }
  engine::Rect rectOf(const char* name) { return engine::screenRectOf(object(name)); }
  static std::string text(const engine::Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
  }
};

TEST_P(MapFrameTest, TheCamerasDrawInsideTheFrameAndTheDragPansOnlyThere) {
  const engine::Rect picture = rectOf("MapPicture");
  auto* map = world->findObjectOfType<game::MapCamera>();
  ASSERT_NE(map, nullptr);
  for (engine::Camera* camera : {map->mapCamera.get(), object("ViewpointLens").getComponent<engine::Camera>()}) {
    ASSERT_NE(camera, nullptr);
    const glm::vec4 drawn = camera->pixelRect();
    SCOPED_TRACE(camera->gameObject().name());
    EXPECT_NEAR(drawn.x, picture.x, 0.5f);
    EXPECT_NEAR(drawn.y, picture.y, 0.5f);
    EXPECT_NEAR(drawn.z, picture.width, 0.5f);
    EXPECT_NEAR(drawn.w, picture.height, 0.5f);
  }
  // The frame's sides lie just outside the picture.
  EXPECT_NEAR(rectOf("FrameLeft").x + rectOf("FrameLeft").width, picture.x, 0.5f);
  EXPECT_NEAR(rectOf("FrameRight").x, picture.x + picture.width, 0.5f);
  EXPECT_NEAR(rectOf("FrameBottom").y + rectOf("FrameBottom").height, picture.y, 0.5f);
  EXPECT_NEAR(rectOf("FrameTop").y, picture.y + picture.height, 0.5f);

  // A drag from just inside the picture's top left corner pans it, one from just outside does not.
  const float x = map->x;
  const glm::vec2 inside{picture.x + 4.0f, picture.y + picture.height - 4.0f};
  engine::dragPointer(*world, inside, inside + glm::vec2(0.0f, -picture.height * 0.25f), 4);
  stepSeconds(0.5f);
  EXPECT_NE(map->x, x) << "a drag on the picture pans the map";
  const float panned = map->x;
  const glm::vec2 outside{picture.x - 30.0f, picture.y + picture.height * 0.5f};
  engine::dragPointer(*world, outside, outside + glm::vec2(0.0f, -picture.height * 0.25f), 4);
  stepSeconds(0.5f);
  EXPECT_EQ(map->x, panned) << "a drag beside the picture leaves it";
}

TEST_P(MapFrameTest, TheMoveStickKeepsClearOfTheFrame) {
  const engine::Rect stick = rectOf("MoveStick");
  for (const char* edge : {"FrameLeft", "FrameRight", "FrameBottom", "FrameTop", "MapTitleBar"}) {
    const engine::Rect r = rectOf(edge);
    const engine::Rect both = r.intersect(stick);
    EXPECT_FALSE(both.width > 0.0f && both.height > 0.0f)
        << "MoveStick " << text(stick) << " and " << edge << " " << text(r);
  }
}

// The views read in one order for either hand: the mirrored controls move to the other side of
// the picture, and the column keeps its order from the top (a mirrored row would read backwards).
TEST_P(MapFrameTest, TheViewButtonsKeepTheirOrderOnThePictureForEitherHand) {
  const engine::Rect picture = rectOf("MapPicture");
  const bool leftHanded = std::get<1>(GetParam());
  float above = picture.y + picture.height;
  for (const char* name : {"MapViewButton", "ViewpointButton1", "ViewpointButton2", "ViewpointButton3"}) {
    const engine::Rect r = rectOf(name);
    SCOPED_TRACE(name);
    EXPECT_LE(r.y + r.height, above) << "under the one before it";
    above = r.y;
    EXPECT_GE(r.x, picture.x);
    EXPECT_LE(r.x + r.width, picture.x + picture.width);
    EXPECT_GE(r.y, picture.y);
    EXPECT_EQ(r.center().x > picture.center().x, leftHanded) << "on the side of the stick's hand";
  }
}

// A portrait screen's top row lies far above the map, so nothing keeps it to the middle there.
TEST_P(MapFrameTest, OnAPortraitScreenThePictureTakesTheWidth) {
  const auto& [screen, leftHanded] = GetParam();
  if (screen.size.y <= screen.size.x) GTEST_SKIP() << "a landscape screen keeps the map to its middle";
  const float safeWidth = static_cast<float>(screen.size.x - screen.inset.left - screen.inset.right);
  const engine::Rect picture = rectOf("MapPicture");
  EXPECT_GT(picture.width, 0.85f * safeWidth) << text(picture);
  EXPECT_NEAR(picture.center().x, screen.inset.left + 0.5f * safeWidth, 1.0f) << "the same for either hand";
}

INSTANTIATE_TEST_SUITE_P(Screens, MapFrameTest,
                         ::testing::Combine(::testing::ValuesIn(kScreenShapes), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "LeftHanded" : "RightHanded");
                         });

}  // namespace
}  // namespace scenario
