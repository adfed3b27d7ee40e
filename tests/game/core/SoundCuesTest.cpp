/*
 * Checks the sound captions with the preference off, with it on, and in a world that has no
 * caption component. The fixture prepares the world, buildWithCues stores the preference and makes
 * the HUD, and the tests then send cues through the static Show call and read the panel and
 * caption. The checks straight after Show run without a step, so a caption has to appear at once.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/installEngineSystems.h"
#include "engine/ui/Text.h"
#include "game/core/GameTexts.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/SoundCues.h"

namespace {

class SoundCuesTest : public ::testing::Test {
 protected:
  SoundCuesTest() {
    engine::installEngineSystems(world);
    game::installGameTexts(world);
    world.log().addSink(log);
  }
  // A HUD with the captions, built after the switch is stored, as a day's scene is.
  void buildWithCues(bool on) {
    world.prefs().setInt(game::prefkeys::kSoundCues, on ? 1 : 0);
    engine::GameObject& root = world.createObject("SoundCues");
    root.setActive(false);  // its references are set before it wakes, as a scene's are
    panel = &world.createObject("SoundCuePanel", &root);
    caption = &world.createObject("Caption", panel).addComponent<engine::Text>();
    auto& cues = root.addComponent<game::SoundCues>();
    cues.panel = *panel;
    cues.caption = *caption;
    cues.showSeconds = 2.0f;
    root.setActive(true);
    // One frame runs here so that the component has started before a test sends its first cue.
    world.step(1.0f / 60.0f);
  }
  void advance(float seconds) {
    // Adds up frame times until the span is covered; float rounding can add a frame, so the tests
    // keep clear of the exact two-second edge.
    for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) world.step(1.0f / 60.0f);
  }
  engine::World world;
  std::shared_ptr<engine::CaptureSink> log = std::make_shared<engine::CaptureSink>();
  engine::GameObject* panel = nullptr;
  engine::Text* caption = nullptr;
};

TEST_F(SoundCuesTest, OffNothingIsCaptioned) {
  buildWithCues(false);
  game::SoundCues::Show(world, "cue.police");
  EXPECT_FALSE(panel->activeLocally());
  EXPECT_EQ(caption->text(), "");
}

TEST_F(SoundCuesTest, OnTheNewestCaptionShowsInTheLanguageShownAndGoesAfterItsTime) {
  buildWithCues(true);
  EXPECT_FALSE(panel->activeLocally());
  game::SoundCues::Show(world, "cue.scream");
  EXPECT_TRUE(panel->activeLocally());
  EXPECT_EQ(caption->text(), "（有人在尖叫）");
  advance(1.5f);
  game::SoundCues::Show(world, "cue.police");
  EXPECT_EQ(caption->text(), "（警笛：有人报了警）");
  // The first caption would be 2.5 seconds old by now, past its 2 seconds, but the second has used
  // only 1.0.
  advance(1.0f);
  EXPECT_TRUE(panel->activeLocally()) << "the newer caption keeps its own time";
  // Switching language rewrites the caption already on screen, with no new cue and no step.
  game::chooseLanguage(world, "en");
  EXPECT_EQ(caption->text(), "[Sirens: the police were called]");
  // The second caption reaches about 2.2 seconds, so the panel is gone; the language switch did
  // not restart its time.
  advance(1.2f);
  EXPECT_FALSE(panel->activeLocally());
}

TEST_F(SoundCuesTest, AWorldWithoutCaptionsIgnoresTheEvents) {
  // buildWithCues is not called, so Show finds no caption component and must return without
  // logging an error.
  game::SoundCues::Show(world, "cue.coin");
  for (const auto& l : log->lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
}

}  // namespace
