/*
 * Checks the message line of the HUD: one text shows at a time, later ones queue, and the line
 * hides when its time is up. The fixture puts the text on a child object, and timeShown steps the
 * world until the current line changes, which turns frames into seconds.
 */
#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "engine/scene/Operations.h"
#include "engine/ui/Text.h"
#include "kit/controller/HudMessages.h"

using controller_test::kFrame;

namespace {

class HudMessagesTest : public controller_test::ControllerTest {
 protected:
  HudMessagesTest() {
    auto& go = world.createObject("_vHUDControl");
    text = &world.createObject("message", &go).addComponent<engine::Text>();
    text->setText("authored placeholder");
    // Added after the text, because the component looks for it among its children and clears the
    // placeholder without waiting for a step.
    hud = &go.addComponent<kit::HudMessages>();
  }
  // Frames until the shown line changes away from `line`.
  float timeShown(const std::string& line) {
    int frames = 0;
    // The frame limit ends the loop if a message never goes away.
    while (hud->current() == line && frames < 10000) {
      world.step(kFrame);
      ++frames;
    }
    return frames * kFrame;
  }

  engine::Text* text = nullptr;
  kit::HudMessages* hud = nullptr;
};

TEST_F(HudMessagesTest, StartsHidden) {
  EXPECT_EQ(hud->text.get(), text);
  EXPECT_FALSE(text->enabled());
  EXPECT_EQ(text->text(), "");
  EXPECT_FALSE(hud->isShowing());
}

TEST_F(HudMessagesTest, ShowsATextForItsDefaultTimeThenHides) {
  world.step(kFrame);
  hud->ShowText("Go to the begging point");
  EXPECT_TRUE(text->enabled());
  EXPECT_EQ(text->text(), "Go to the begging point");
  EXPECT_NEAR(timeShown("Go to the begging point"), hud->defaultTime, 2 * kFrame);
  EXPECT_FALSE(hud->isShowing());
  EXPECT_FALSE(text->enabled());
  EXPECT_EQ(text->text(), "");
}

TEST_F(HudMessagesTest, MessagesThatComeWhileOneShowsQueueAndEachGetsItsTime) {
  world.step(kFrame);
  hud->ShowText("first");
  run(1.0f);
  hud->ShowText("second");
  hud->ShowText("third");
  EXPECT_EQ(text->text(), "first");
  EXPECT_EQ(hud->queued(), 2u);
  // One second has already passed, so 2 s remain of the default 3. The queued lines get their full
  // 3 s, counted from when they appear.
  EXPECT_NEAR(timeShown("first"), 2.0f, 2 * kFrame);
  EXPECT_EQ(text->text(), "second");
  EXPECT_NEAR(timeShown("second"), 3.0f, 2 * kFrame);
  EXPECT_EQ(text->text(), "third");
  EXPECT_NEAR(timeShown("third"), 3.0f, 2 * kFrame);
  EXPECT_FALSE(text->enabled());
}

TEST_F(HudMessagesTest, TimeIsScaled) {
  world.step(kFrame);
  world.time().setTimeScale(0.5f);
  hud->ShowText("slow");
  // At half speed the 3 s of scaled time take 6 s of unscaled frames.
  EXPECT_NEAR(timeShown("slow"), 6.0f, 2 * kFrame);
}

TEST_F(HudMessagesTest, ShowTextIsABindableOperation) {
  ASSERT_TRUE(engine::invokeOperation(*hud, "ShowText", engine::Value(std::string("乞讨点"))));
  EXPECT_EQ(text->text(), "乞讨点");
}

TEST_F(HudMessagesTest, ABadTimeIsAnErrorAndTheDefaultIsUsed) {
  world.step(kFrame);
  // Unlike ShowText, this one takes a time. The bad value is logged, yet the message still
  // appears.
  hud->showText("oops", -1.0f);
  EXPECT_TRUE(log->containsError("needs a time above 0"));
  EXPECT_NEAR(timeShown("oops"), hud->defaultTime, 2 * kFrame);
}

}  // namespace
