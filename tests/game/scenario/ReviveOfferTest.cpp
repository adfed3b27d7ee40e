// The revive dialog on the shipped gameplay scene: a dawdler on a long day gets the low-needs
// offer from the ads listener's ready video, and a watched video after a time-out gives the
// day back to the player.
#include "engine/time/Time.h"
#include "game/core/GameConstants.h"
#include "game/player/TpsPlayerController.h"
#include "kit/host/HostSimulator.h"
#include "kit/host/HostSystem.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario {
namespace {

using game::GameConstants;

class ReviveOfferTest : public ScenarioTest {
 protected:
  void startDay(int day) {
    GameConstants::levelNo = day;
    loadScene("GamePlay");
    stepSeconds(4.1f);
    clickOn("OkButton");
    ASSERT_TRUE(GameConstants::isGameStarted);
  }
  game::TpsPlayerController& player() { return *object("Player").getComponent<game::TpsPlayerController>(); }
};

TEST_F(ReviveOfferTest, ADawdlerOnALongDaySeesThirstRunLowAndTheOfferAndNoLosesTheDayAtFullSpeed) {
  startDay(6);
  stepSeconds(100.0f);
  EXPECT_TRUE(GameConstants::videoIsLoaded) << "the ads listener heard the SDK's video";
  EXPECT_FALSE(object("ReviveDialog").activeLocally());
  EXPECT_LT(player().currentThust, 15.0f);
  EXPECT_GT(player().currentHunger, 20.0f);
  stepSeconds(6.0f);
  ASSERT_TRUE(object("ReviveDialog").activeInTree()) << "thirst " << player().currentThust;
  EXPECT_FLOAT_EQ(world->time().timeScale(), 0.001f);
  EXPECT_FALSE(GameConstants::isPlayerDead) << "the day's 120 s have not run out";
  clickOn("NoButton");
  EXPECT_FLOAT_EQ(world->time().timeScale(), 1.0f);
  EXPECT_TRUE(object("ResultsPanel").activeInTree());
  EXPECT_TRUE(GameConstants::levelFailed);
  EXPECT_TRUE(player().DontWantToRevive);
  EXPECT_EQ(errorLines(), "");
}

TEST_F(ReviveOfferTest, AWatchedVideoAfterTheTimeOutGivesTheControlsBackAndTheDayGoesOn) {
  startDay(2);
  stepSeconds(81.0f);
  ASSERT_TRUE(object("ReviveDialog").activeInTree());
  ASSERT_FALSE(object("player_UI").activeLocally());
  clickOn("YesButton");
  EXPECT_FALSE(object("ReviveDialog").activeLocally());
  // The desktop host's video card counts its seconds down, then pays.
  stepSeconds(dynamic_cast<kit::HostSimulator&>(world->system<kit::HostSystem>()->bridge()).settings().videoDelay +
              0.5f);
  EXPECT_FALSE(GameConstants::isPlayerDead);
  EXPECT_TRUE(object("player_UI").activeInTree());
  EXPECT_FALSE(GameConstants::isGameOver);
  const float thirst = player().currentThust;
  stepSeconds(2.0f);
  EXPECT_LT(player().currentThust, thirst) << "the day runs again";
  EXPECT_FALSE(object("ResultsPanel").activeLocally());
  EXPECT_EQ(errorLines(), "");
}

}  // namespace
}  // namespace scenario
