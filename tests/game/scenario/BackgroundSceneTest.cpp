// The app sent to the background and back on the shipped gameplay scene: a running day pauses
// as its pause button pauses it (without the button's message to the host), the store is saved,
// sound stops and returns; the revive offer and its video keep their own course, and the video's
// result stays whichever comes first, the result or the foreground.
#include <string>

#include <glm/geometric.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/services/AppNotices.h"
#include "engine/services/Input.h"
#include "engine/services/PreferenceStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/PreferenceKeys.h"
#include "game/frontend/MainMenuScript.h"
#include "game/player/TpsPlayerController.h"
#include "kit/host/HostSimulator.h"
#include "kit/host/HostSystem.h"
#include "kit/joystick/VirtualJoystick.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario {
namespace {

using engine::AppNotice;
using game::GameConstants;

class BackgroundSceneTest : public ScenarioTest {
 protected:
  void startDay(int day) {
    GameConstants::levelNo = day;
    loadScene("GamePlay");
    stepSeconds(4.2f);
    clickOn("OkButton");
    ASSERT_TRUE(GameConstants::isGameStarted);
  }
  bool send(AppNotice notice) {
    const bool taken = engine::sendAppNotice(*world, notice);
    world->step(kFrame);
    return taken;
  }
  kit::HostSimulator& host() { return *world->system<kit::HostSystem>()->simulator(); }
  std::size_t hostCommands() { return host().commands().size(); }
  bool paused() { return GameConstants::isGamePause && object("PauseDialog").activeInTree(); }
  // Voices the backend plays, and how many of them can be heard.
  std::pair<int, int> voices() {
    auto& backend = dynamic_cast<engine::RecordingAudioBackend&>(world->system<engine::AudioSystem>()->backend());
    int heard = 0, all = 0;
    for (const auto* v : backend.playing()) {
      ++all;
      if (v->volume > 0.0f) ++heard;
    }
    return {all, heard};
  }
  game::TpsPlayerController& player() { return *object("Player").getComponent<game::TpsPlayerController>(); }
  // Day 2 run out of time: the revive offer is up.
  void timedOut() {
    startDay(2);
    stepSeconds(81.0f);
    ASSERT_TRUE(object("ReviveDialog").activeInTree());
    ASSERT_TRUE(GameConstants::isPlayerDead);
  }
  void expectRevivedAndRunning() {
    EXPECT_FALSE(GameConstants::isPlayerDead);
    EXPECT_FALSE(object("PauseDialog").activeLocally()) << "no pause dialog over the revive";
    EXPECT_FALSE(GameConstants::isGamePause);
    EXPECT_TRUE(object("player_UI").activeInTree());
    EXPECT_FLOAT_EQ(world->time().timeScale(), 1.0f);
    const float thirst = player().currentThust;
    stepSeconds(2.0f);
    EXPECT_LT(player().currentThust, thirst) << "the day runs again";
    EXPECT_FALSE(GameConstants::isGameOver);
  }
};

TEST_F(BackgroundSceneTest, ARunningDayPausesSavesAndFallsSilentAndStaysPausedInTheForeground) {
  startDay(1);
  world->prefs().setInt(game::prefkeys::kCash, 4321);
  auto& store = dynamic_cast<engine::MemoryPreferenceStore&>(world->prefs());
  const int saves = store.saveCount();
  const auto [playing, heard] = voices();
  ASSERT_GT(heard, 0) << "the day has sound to stop";
  const std::size_t commands = hostCommands();

  EXPECT_TRUE(send(AppNotice::Background));
  EXPECT_TRUE(paused());
  EXPECT_FLOAT_EQ(world->time().timeScale(), 0.001f);
  EXPECT_FALSE(object("PauseHint").activeLocally());
  EXPECT_EQ(hostCommands(), commands) << "nothing goes to the host from the background";
  EXPECT_EQ(store.saveCount(), saves + 1);
  EXPECT_EQ(voices().second, 0) << "silent in the background";
  EXPECT_EQ(voices().first, playing) << "the voices keep their place";
  EXPECT_FALSE(send(AppNotice::Background)) << "a second notice changes nothing";
  EXPECT_EQ(store.saveCount(), saves + 1);

  EXPECT_TRUE(send(AppNotice::Foreground));
  const auto [after, heardAfter] = voices();
  EXPECT_GT(heardAfter, 0);
  EXPECT_EQ(heardAfter, after) << "every voice is heard again";
  stepSeconds(3.0f);
  EXPECT_TRUE(paused()) << "the player resumes, not the foreground";
  clickOn("ResumeButton");
  EXPECT_FALSE(GameConstants::isGamePause);
  EXPECT_FLOAT_EQ(world->time().timeScale(), 1.0f);
  EXPECT_EQ(errorLines(), "");
}

TEST_F(BackgroundSceneTest, ADayNotYetStartedOrAlreadyPausedIsLeftAsItIs) {
  GameConstants::levelNo = 3;
  loadScene("GamePlay");
  stepSeconds(4.2f);
  ASSERT_TRUE(object("ObjectiveDialog").activeInTree());
  send(AppNotice::Background);
  EXPECT_FALSE(object("PauseDialog").activeLocally()) << "the briefing waits by itself";
  send(AppNotice::Foreground);
  clickOn("OkButton");
  clickOn("PauseButton");
  send(AppNotice::Background);
  send(AppNotice::Foreground);
  EXPECT_TRUE(paused());
  clickOn("ResumeButton");
  EXPECT_FALSE(GameConstants::isGamePause) << "one resume is enough";
  EXPECT_EQ(errorLines(), "");
}

// The first day's tutorial holds the day by itself (the countdown and the needs wait): the
// background opens no pause dialog under it, and the player goes on from the tutorial.
TEST_F(BackgroundSceneTest, TheTutorialIsNotPausedUnder) {
  world->prefs().setInt(game::prefkeys::kPlayerFirstTime, 0);
  startDay(1);
  ASSERT_TRUE(object("TutorialPanel").activeInTree());
  send(AppNotice::Background);
  send(AppNotice::Foreground);
  EXPECT_FALSE(object("PauseDialog").activeLocally());
  EXPECT_FALSE(GameConstants::isGamePause);
  EXPECT_FLOAT_EQ(world->time().timeScale(), 1.0f);
  EXPECT_TRUE(object("TutorialPanel").activeInTree());
  clickOn("FinishButton");
  EXPECT_TRUE(object("player_UI").activeInTree());
  const float thirst = player().currentThust;
  stepSeconds(2.0f);
  EXPECT_LT(player().currentThust, thirst) << "the day runs";
  EXPECT_EQ(errorLines(), "");
}

// A call comes while the player walks, a finger on the stick (or a key held): the phone takes
// the finger away, so after the resume he stands until he is walked again.
TEST_F(BackgroundSceneTest, AFingerOnTheStickWhenTheCallComesWalksHimNoFurther) {
  startDay(1);
  kit::VirtualJoystick* stick = nullptr;
  for (kit::VirtualJoystick* s : world->findObjectsOfType<kit::VirtualJoystick>())
    if (s->enabled()) stick = s;
  ASSERT_NE(stick, nullptr);
  const glm::vec2 c = stick->centre();
  world->input().pushPointer({engine::PointerPhase::Down, c, 3});
  world->step(kFrame);
  world->input().pushPointer({engine::PointerPhase::Move, c + glm::vec2(0, stick->radius), 3});
  world->input().pressKey(engine::Key::W);
  stepSeconds(1.0f);
  ASSERT_TRUE(stick->held());
  send(AppNotice::Background);
  send(AppNotice::Foreground);
  clickOn("ResumeButton");
  const glm::vec3 from = object("Player").transform().position();
  stepSeconds(2.0f);
  const glm::vec3 to = object("Player").transform().position();
  EXPECT_FALSE(stick->held());
  EXPECT_LT(glm::length(glm::vec2(to.x - from.x, to.z - from.z)), 0.05f);
  // The lift the phone may still send for that finger is nobody's; a new touch walks him.
  world->input().pushPointer({engine::PointerPhase::Up, c, 3});
  world->input().releaseKey(engine::Key::W);
  world->step(kFrame);
  world->input().pushPointer({engine::PointerPhase::Down, c, 4});
  world->step(kFrame);
  world->input().pushPointer({engine::PointerPhase::Move, c + glm::vec2(0, stick->radius), 4});
  stepSeconds(1.0f);
  const glm::vec3 walked = object("Player").transform().position();
  EXPECT_GT(glm::length(glm::vec2(walked.x - to.x, walked.z - to.z)), 1.0f);
  EXPECT_EQ(errorLines(), "");
}

TEST_F(BackgroundSceneTest, TheReviveOfferIsNotPausedOver) {
  timedOut();
  send(AppNotice::Background);
  send(AppNotice::Foreground);
  EXPECT_FALSE(object("PauseDialog").activeLocally());
  EXPECT_TRUE(object("ReviveDialog").activeInTree());
  EXPECT_EQ(errorLines(), "");
}

// The host's video sends the app to the background; its result and the foreground come back
// in either order.
TEST_F(BackgroundSceneTest, TheReviveVideosResultBeforeTheForegroundIsKept) {
  timedOut();
  clickOn("YesButton");
  send(AppNotice::Background);
  stepSeconds(1.5f);  // the desktop host's video ends while the app is away
  EXPECT_FALSE(GameConstants::isPlayerDead) << "the result came";
  send(AppNotice::Foreground);
  expectRevivedAndRunning();
  EXPECT_EQ(errorLines(), "");
}

TEST_F(BackgroundSceneTest, TheReviveVideosResultAfterTheForegroundIsKept) {
  timedOut();
  clickOn("YesButton");
  send(AppNotice::Background);
  send(AppNotice::Foreground);
  EXPECT_TRUE(GameConstants::isPlayerDead) << "the video has not ended yet";
  stepSeconds(1.5f);
  expectRevivedAndRunning();
  EXPECT_EQ(errorLines(), "");
}

// The menu's video pays 100 cash: the pay is shown and stored whether it comes back before the
// foreground or after it, and nothing is laid over it.
class MenuVideoInTheBackground : public BackgroundSceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MenuVideoInTheBackground, ThePayIsShownAndKept) {
  const bool resultFirst = GetParam();
  world->prefs().setInt(game::prefkeys::kInitialValue, 1);
  world->prefs().setInt(game::prefkeys::kCash, 250);
  loadScene("MainMenu");
  stepSeconds(1.5f);
  clickOn("VideoButton");
  send(AppNotice::Background);
  if (resultFirst) stepSeconds(1.5f);  // the desktop host's video ends
  send(AppNotice::Foreground);
  if (!resultFirst) stepSeconds(1.5f);
  auto* menu = world->findObjectOfType<game::MainMenuScript>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(world->prefs().getInt(game::prefkeys::kCash), 350);
  EXPECT_EQ(menu->cash_text->text(), "350");
  EXPECT_TRUE(menu->cash_text->gameObject().activeInTree());
  EXPECT_EQ(errorLines(), "");
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, MenuVideoInTheBackground, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ResultFirst" : "ForegroundFirst"; });

TEST_F(BackgroundSceneTest, LowMemoryDropsWhatCanBeLoadedAgainAndTheDayGoesOn) {
  startDay(2);
  const std::size_t before = world->assets().size();
  EXPECT_TRUE(send(AppNotice::LowMemory));
  EXPECT_LE(world->assets().size(), before);
  EXPECT_FALSE(object("PauseDialog").activeLocally());
  stepSeconds(2.0f);
  GameConstants::levelNo = 4;
  loadScene("GamePlay");  // what was dropped loads again
  stepSeconds(4.2f);
  EXPECT_TRUE(object("ObjectiveDialog").activeInTree());
  EXPECT_EQ(errorLines(), "");
}

}  // namespace
}  // namespace scenario
