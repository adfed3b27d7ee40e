// The shipped start-up scene: the consent screen on a fresh store, pressed like a player.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/services/Input.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "game/core/PreferenceKeys.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario {
namespace {

// Plays the start-up scene on a store that holds no consent and follows each way out of it:
// agreeing, entering without agreeing, and leaving. Other tests open the full policy text, close
// it by button or back key, and compare the game's name across the texts. Every test begins with
// startUp, then reads the outcome from the loaded scenes, the stored consent key and the quit
// request. Where a press leads to another scene, a frame is stepped before that scene is looked
// up.
class ConsentScreenScene : public ScenarioTest {
 protected:
  void startUp() {
    loadScene("Startup");
    world->step(kFrame);
    world->step(kFrame);
  }
  // The text of the object "Title" held by this parent.
  std::string titleUnder(std::string_view holder) {
    // The name "Title" alone does not tell which title is meant, so the parent's name decides; a
    // root object has no parent and is passed over.
    for (engine::GameObject* o : world->objects()) {
      const engine::Transform* parent = o->transform().parent();
      if (o->name() == "Title" && parent && parent->gameObject().name() == holder)
        return o->getComponent<engine::Text>()->text();
    }
    // Empty means no such title was found; the policy test asserts against it before building its
    // search strings from the name.
    return "";
  }
};

TEST_F(ConsentScreenScene, AFreshStoreShowsTheConsentAndAgreeingMovesOn) {
  startUp();
  ASSERT_TRUE(object("ConsentView").activeInTree());
  // With "Agreed" already stored, these same two frames bring up the splash, so its absence shows
  // that start-up is waiting for an answer.
  EXPECT_EQ(world->findScene("Splash"), nullptr);
  clickOn("AgreeButton");
  world->step(kFrame);
  EXPECT_EQ(world->prefs().getString(game::prefkeys::kPrivacyAgreed), "Agreed");
  EXPECT_NE(world->findScene("Splash"), nullptr);
  EXPECT_EQ(errorLines(), "");
}

TEST_F(ConsentScreenScene, EnteringWithoutAgreeingMovesOnAndAsksAgainNextTime) {
  startUp();
  clickOn("EnterButton");
  world->step(kFrame);
  EXPECT_NE(world->findScene("Splash"), nullptr);
  // The key stays missing, which is the same state of the store that brought up the consent view
  // in this run.
  EXPECT_FALSE(world->prefs().hasKey(game::prefkeys::kPrivacyAgreed));
}

TEST_F(ConsentScreenScene, LeavingRunsTheHostsExitFlow) {
  startUp();
  clickOn("LeaveButton");
  EXPECT_TRUE(world->app().quitRequested()) << "the desktop host quits on its exit flow";
  EXPECT_FALSE(world->prefs().hasKey(game::prefkeys::kPrivacyAgreed));
}

TEST_F(ConsentScreenScene, TheFullTextComesFromTheHostAndClosesAgain) {
  startUp();
  clickOn("PolicyTextButton");
  stepSeconds(0.1f);
  ASSERT_TRUE(object("PrivacyTextView").activeInTree());
  const std::string shown = object("PolicyText").getComponent<engine::Text>()->text();
  EXPECT_NE(shown.find("隐私政策"), std::string::npos) << shown;
  clickOn("PrivacyCloseButton");
  EXPECT_FALSE(object("PrivacyTextView").activeInTree());
  EXPECT_TRUE(object("ConsentView").activeInTree()) << "back on the consent view";
  EXPECT_EQ(errorLines(), "");
}

// The phone's back key closes the full text as its back button does; on the consent view itself
// it answers nothing for the player (no agreeing, no leaving).
TEST_F(ConsentScreenScene, TheBackKeyClosesTheFullTextAndLeavesTheConsentAsked) {
  startUp();
  clickOn("PolicyTextButton");
  stepSeconds(0.1f);
  ASSERT_TRUE(object("PrivacyTextView").activeInTree());
  // One frame with the key down and one with it up, so that a second call counts as a new press
  // and not as the first one still held.
  const auto back = [&] {
    world->input().pressKey(engine::Key::Escape);
    world->step(kFrame);
    world->input().releaseKey(engine::Key::Escape);
    world->step(kFrame);
  };
  back();
  EXPECT_FALSE(object("PrivacyTextView").activeInTree());
  EXPECT_TRUE(object("ConsentView").activeInTree());
  // The text is closed by now, so this press meets the consent view itself.
  back();
  // Half a second more lets a delayed quit or scene change show itself before the checks.
  stepSeconds(0.5f);
  EXPECT_TRUE(object("ConsentView").activeInTree());
  EXPECT_FALSE(world->app().quitRequested());
  EXPECT_EQ(world->findScene("Splash"), nullptr);
  EXPECT_FALSE(world->prefs().hasKey(game::prefkeys::kPrivacyAgreed));
  EXPECT_EQ(errorLines(), "");
}

// The consent's and the splash's titles and the policy the host shows name the same game.
TEST_F(ConsentScreenScene, ThePolicyTextNamesTheGameAsTheTitlesDo) {
  startUp();
  const std::string name = titleUnder("ConsentCanvas");
  ASSERT_FALSE(name.empty());
  clickOn("PolicyTextButton");
  stepSeconds(0.1f);
  const std::string policy = object("PolicyText").getComponent<engine::Text>()->text();
  // Searching backwards from position 0 can match only at the very start, so the result is 0 when
  // the policy opens with the name and a space, and npos otherwise.
  EXPECT_EQ(policy.rfind(name + " ", 0), 0u) << "its heading: " << policy.substr(0, 40);
  EXPECT_NE(policy.find("《" + name + "》"), std::string::npos);
  const std::string summary = object("Summary").getComponent<engine::Text>()->text();
  EXPECT_NE(summary.find("《" + name + "》"), std::string::npos) << summary;
  loadScene("Splash");
  EXPECT_EQ(titleUnder("TitleBand"), name);
}

TEST_F(ConsentScreenScene, PortraitScreensGetThePortraitCanvas) {
  // Set before the scene loads, so the canvas meets the portrait size from its first frame.
  world->app().setScreenSize({1080, 1920});
  startUp();
  auto* scaler = object("ConsentCanvas").getComponent<engine::CanvasScaler>();
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 0.0f);
  // Both axes scale alike here: 1080 / 576 and 1920 / 1024 are each 1.875, so this reference size
  // fits the screen exactly.
  EXPECT_EQ(scaler->referenceResolution(), glm::vec2(576.0f, 1024.0f));
  clickOn("AgreeButton");  // still on screen and pressable
  EXPECT_EQ(world->prefs().getString(game::prefkeys::kPrivacyAgreed), "Agreed");
}

}  // namespace
}  // namespace scenario
