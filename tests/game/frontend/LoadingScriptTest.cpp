/*
 * Follows the loading panel from being shown to the change of scene. Showing it starts a routine
 * that steps through the messages and, once bindLoadOnShown has been called, a load whose
 * percentage climbs to 100 before the scene changes. Fields are therefore filled in while the
 * panel is still hidden. The fixture starts in the scene "Day", which is what the checks expect to
 * find when nothing was loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/LoadingScript.h"
#include "game/frontend/loading.h"
#include "tests/game/core/GameplayFixture.h"

namespace {

using game::LoadingScript;

// Counts what the panel shows: every percentage it was asked to show, in order.
class LoadingScriptTest : public daytest::GameplayFixture {
 protected:
  // Creates the panel inactive, because showing it sets the routine going with whatever the fields
  // hold at that moment.
  LoadingScript& panel(std::vector<std::string> strings = {"a", "b", "c"}, float delay = 0.5f) {
    auto& o = object("LoadingPanel", false);
    script = &o.addComponent<LoadingScript>();
    script->loadingText = text("Message");
    script->Percentage_Text = text("Percentage");
    script->progressBar = object("Bar").addComponent<engine::Image>();
    script->loadingStrings = std::move(strings);
    script->textChangeDelay = delay;
    return *script;
  }
  // The panel's authored content: load once shown.
  void bindLoadOnShown() {
    // The slot takes no argument, and its cast is valid only because the binding below targets
    // this same LoadingScript.
    engine::OpSlot slot{engine::ValueKind::None,
                        [](engine::Component& c, const engine::Value&) { static_cast<LoadingScript&>(c).LoadRequired_Scene(); }};
    engine::bind(script->onShown, {engine::Ref<engine::Component>(script), "LoadRequired_Scene", slot, false, {}});
  }
  void show() { script->gameObject().setActive(true); }
  const std::string& percentage() { return script->Percentage_Text->text(); }
  // Gives an empty name when there is no active scene.
  std::string activeSceneName() { return world.activeScene() ? world.activeScene()->name : ""; }

  // Steps frames until the scene changed; the percentages seen along the way.
  std::vector<int> stepUntilSceneChange(int limit = 300) {
    // Records a percentage before each step and drops repeats, so 0, 0, 40, 40, 100 becomes 0, 40,
    // 100. The loop tests for a scene change before it reads the panel again, so the panel is not
    // touched once its scene has gone. The limit ends the loop if the change never comes.
    std::vector<int> seen;
    const engine::Scene* before = world.activeScene();
    for (int i = 0; i < limit && world.activeScene() == before; ++i) {
      const int p = script->shownPercentage();
      if (seen.empty() || seen.back() != p) seen.push_back(p);
      step();
    }
    return seen;
  }

  LoadingScript* script = nullptr;
};

TEST_F(LoadingScriptTest, ThreeStringsStepTheCounterToThreeInOneAndAHalfSecondsAndStop) {
  panel({"one", "two", "three"}, 0.5f);
  show();
  EXPECT_EQ(script->loadingText->text(), "one");
  // Steps fall at 0.5, 1.0 and 1.5 s; the samples at 0.54, 1.04 and 1.54 s land just after each
  // one.
  advance(0.49f);
  EXPECT_EQ(script->stringCounter, 0);
  advance(0.05f);
  EXPECT_EQ(script->stringCounter, 1);
  EXPECT_EQ(script->loadingText->text(), "two");
  advance(0.5f);
  EXPECT_EQ(script->stringCounter, 2);
  EXPECT_EQ(script->loadingText->text(), "three");
  advance(0.5f);
  // The counter ends one past the last index, 2, which is why the text must not be read from it
  // any more.
  EXPECT_EQ(script->stringCounter, 3);
  EXPECT_EQ(script->loadingText->text(), "three");  // the last message stays
  advance(3.0f);
  EXPECT_EQ(script->stringCounter, 3);
  EXPECT_EQ(script->routineCount(), 0u);
}

// The routine starts even with no messages and must end without indexing the empty list.
TEST_F(LoadingScriptTest, AnEmptyListEndsTheTextRoutineAfterItsFirstWait) {
  panel({}, 0.5f);
  show();
  EXPECT_EQ(script->routineCount(), 1u);
  advance(0.6f);
  EXPECT_EQ(script->stringCounter, 0);
  EXPECT_EQ(script->routineCount(), 0u);
}

// The counter already equals the list size at the second showing, so the new routine ends without
// stepping it past 2.
TEST_F(LoadingScriptTest, EachShowingStartsOneMoreChainAndNothingResetsTheCounter) {
  panel({"one", "two"}, 0.5f);
  show();
  advance(2.0f);
  EXPECT_EQ(script->stringCounter, 2);
  script->gameObject().setActive(false);
  show();
  advance(2.0f);
  EXPECT_EQ(script->stringCounter, 2);
}

TEST_F(LoadingScriptTest, PercentageIsThePlainNumberAndAPercentSign) {
  panel();
  for (auto [value, label] : std::vector<std::pair<int, std::string>>{{0, "0%"}, {45, "45%"}, {100, "100%"}}) {
    script->ChangePercentage(value);
    EXPECT_EQ(percentage(), label);
  }
  script->ChangePercentage(45);
  // The bar takes a fraction from 0 to 1, so 45 has to be divided by 100.
  EXPECT_FLOAT_EQ(script->progressBar->fillAmount(), 0.45f);
}

TEST_F(LoadingScriptTest, ShownItLoadsItsSceneAndReachesOneHundredPercentExactlyOnceFirst) {
  panel();
  script->SceneName = "MainMenu";
  bindLoadOnShown();
  show();
  EXPECT_EQ(percentage(), "0%");
  EXPECT_TRUE(script->isLoading());
  const std::vector<int> seen = stepUntilSceneChange();
  EXPECT_EQ(activeSceneName(), "MainMenu");
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), 0);
  // 100 must be on show for a frame before the scene changes, or the player would never see a full
  // bar.
  EXPECT_EQ(seen.back(), 100);
  int hundreds = 0;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    if (seen[i] == 100) ++hundreds;
    if (i > 0) {
      EXPECT_GT(seen[i], seen[i - 1]) << "the bar never goes back";
    }
  }
  EXPECT_EQ(hundreds, 1);
  // Part way, the panel was seen between the ends: the bar fills rather than jumps.
  EXPECT_GE(seen.size(), 4u);
}

TEST_F(LoadingScriptTest, TheBarFillsOverHalfASecondAtTheDefaultSpeed) {
  panel();
  script->SceneName = "GamePlay";
  bindLoadOnShown();
  show();
  // At 0.3 s of the half second the bar is part way and the scene must still wait for it; the
  // bounds of 20 and 100 leave room for frame timing. By 0.7 s the change is done.
  advance(0.3f);
  EXPECT_EQ(activeSceneName(), "Day");
  EXPECT_GT(script->shownPercentage(), 20);
  EXPECT_LT(script->shownPercentage(), 100);
  advance(0.4f);
  EXPECT_EQ(activeSceneName(), "GamePlay");
}

// The messages do not depend on a load: three steps of 0.5 s fit into the two seconds even though
// nothing is loading.
TEST_F(LoadingScriptTest, AnEmptySceneNameLoadsNothingAndTheCounterStillSteps) {
  panel();
  bindLoadOnShown();
  show();
  EXPECT_FALSE(script->isLoading());
  advance(2.0f);
  EXPECT_EQ(activeSceneName(), "Day");
  EXPECT_FALSE(scenes().hasPendingLoad());
  EXPECT_EQ(script->stringCounter, 3);
  EXPECT_TRUE(log->containsInfo("no scene named, nothing to load"));
}

// The name is refused when the load is requested, so the panel does not stay in its loading state.
TEST_F(LoadingScriptTest, AnUnknownSceneIsAnErrorLineAndNoLoad) {
  panel();
  script->SceneName = "Nowhere";
  bindLoadOnShown();
  show();
  advance(1.0f);
  EXPECT_FALSE(script->isLoading());
  EXPECT_EQ(activeSceneName(), "Day");
  EXPECT_TRUE(log->containsError("LoadingScript: \"Nowhere\" cannot be loaded"));
}

TEST_F(LoadingScriptTest, AskingTwiceLoadsOnce) {
  panel();
  script->SceneName = "MainMenu";
  bindLoadOnShown();
  show();
  // A second request during the load is answered with an info line and leaves the first one
  // running.
  script->LoadRequired_Scene();
  EXPECT_TRUE(log->containsInfo("\"MainMenu\" is already loading"));
  stepUntilSceneChange();
  EXPECT_EQ(activeSceneName(), "MainMenu");
}

TEST_F(LoadingScriptTest, HidingThePanelMidLoadStillChangesTheScene) {
  panel();
  script->SceneName = "MainMenu";
  bindLoadOnShown();
  show();
  step(2);
  // The scene still changes within the next three frames, so finishing the load must not depend on
  // the panel staying active.
  script->gameObject().setActive(false);
  step(3);
  EXPECT_EQ(activeSceneName(), "MainMenu");
}

// This component needs no panel. The first frame sends the ad command and the scene change is
// complete after the second, hence the two separate steps.
TEST_F(LoadingScriptTest, LoadingMovesToBuildIndexOneAndAsksForTheNativeAd) {
  object("Loader").addComponent<game::loading>();
  step();
  EXPECT_EQ(commandCount("ADShowNative", "102"), 1u);
  step();
  EXPECT_EQ(activeSceneName(), "GamePlay");  // index 1 of the fixture's build list
}

}  // namespace
