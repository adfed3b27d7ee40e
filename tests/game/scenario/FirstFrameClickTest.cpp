// A tap that lands in the very first frame of a scene, before its behaviours had a frame of their
// own: the buttons it reaches work as on any later frame, with no error line.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario {
namespace {

class FirstFrameClickTest : public ScenarioTest {};

TEST_F(FirstFrameClickTest, PlayPressedAsTheMenuAppearsOpensTheDaySelectionWithItsClick) {
  loadScene("MainMenu");
  clickOn("PlayButton");  // the pointer goes down and up in the scene's first frame
  stepSeconds(1.5f);  // the menu buttons leave first
  EXPECT_TRUE(object("LevelSelection_UI").activeInTree());
  EXPECT_EQ(errorLines(), "");
}

}  // namespace
}  // namespace scenario
