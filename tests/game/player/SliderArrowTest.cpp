/*
 * Plays the timing game of the loot panel: a looping animation sweeps an arrow along x, a stop
 * press holds it for two seconds, and the zone beneath it brings a reward, a try-again text or
 * nothing. The fixture builds the panel, the arrow, three zones and one reward listener. Tests
 * place the arrow by setting the animation's time, press stop, and advance the world clock past
 * the pause. The outcome is read from the log, the result text, the arrow's collider and the list
 * that the listeners append to. The reward event belongs to the class, so a subscription needs no
 * arrow.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Text.h"
#include "game/player/GarbageItems_UI.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

// Records the order in which reward subscribers are called.
struct RewardListener : engine::Behaviour {
  // Has to point at the test's list before the event fires, because both handlers write through it
  // without a check.
  std::vector<std::string>* calls = nullptr;
  std::string name;
  void Got() { calls->push_back(name); }
  // A second handler on the same object, which lets a test tell subscribers apart by operation as
  // well as by target.
  void Also() { calls->push_back(name + ".Also"); }
};

class SliderArrowTest : public playertest::PlayerFixture {
 protected:
  SliderArrowTest() {
    // The player's own subscription is not what these tests are about.
    player->setEnabled(false);

    auto& panelObject = object("LootPanel");
    panel = &panelObject.addComponent<game::GarbageItems_UI>();
    panel->gameSlider_UI = object("gameSlider_UI");

    auto& arrowObject = object("Arrow");
    collider = &arrowObject.addComponent<engine::BoxCollider2D>();
    collider->size = {0.2f, 1.0f};
    collider->isTrigger = true;
    animation = &arrowObject.addComponent<engine::Animation>();
    // sweep() looks its state up by this same name and dereferences the result, so the two strings
    // have to match.
    auto clip = std::make_shared<engine::AnimationClip>("SliderAnimation", 10.0f, engine::WrapMode::Loop);
    engine::AnimationCurve curve;
    curve.property = "localPosition.x";
    // The curve maps seconds to x one to one, so at normal speed an animation time of 4.5 also
    // means a position of 4.5.
    curve.keys = {{0.0f, 0.0f}, {10.0f, 10.0f}};
    clip->addCurve(std::move(curve));
    animation->clip = clip;
    animation->addClip(clip);
    animation->play();
    result = &object("resultArrow").addComponent<engine::Text>();
    result->setEnabled(false);

    arrow = &arrowObject.addComponent<game::SliderArrow>();
    arrow->_garabageItem_UI = *panel;
    arrow->sliderAnimation = *animation;
    arrow->arrowCllider = *collider;
    arrow->resultArrow = *result;

    // The arrow is 0.2 wide, so a stop at 4.5 covers 4.4 to 4.6 and meets green alone, while one
    // at 7 covers 6.9 to 7.1 and meets red alone. The third zone has a collider too, but a tag
    // that brings no reaction.
    zone("Green", "greenstop", 5.0f, 2.0f);   // 4 .. 6
    zone("Red", "redstop", 6.8f, 1.8f);       // 5.9 .. 7.7, over the green one's end
    zone("Plain", "Untagged", 1.0f, 1.0f);    // 0.5 .. 1.5

    auto& listenerObject = object("Listener");
    listener = &listenerObject.addComponent<RewardListener>();
    listener->calls = &calls;
    listener->name = "listener";
    // Connected here, ahead of anything a test adds, so this listener comes first in the expected
    // call order.
    game::SliderArrow::_OnGetReward().connect(*listener, &RewardListener::Got);
    step();
  }

  void zone(const std::string& name, const std::string& tag, float x, float width) {
    auto& o = object(name);
    o.setTag(tag);
    o.transform().setPosition({x, 0.0f, 0.0f});
    o.addComponent<engine::BoxCollider2D>().size = {width, 1.0f};
  }
  engine::AnimationState& sweep() { return *animation->state("SliderAnimation"); }
  // Lets the arrow sweep to `x`, then presses stop there.
  void stopAt(float x) {
    // Set one frame early because the step below moves the sweep on by kFrame: for 4.5 it starts
    // at 4.5 - kFrame and lands on 4.5. This counts on an arrow that is sweeping at speed 1, not
    // one still held by an earlier stop.
    sweep().setTime(x - kFrame);
    step();
    arrow->StopTheSlider();
  }
  float arrowX() const { return collider->transform().position().x; }

  game::GarbageItems_UI* panel = nullptr;
  engine::BoxCollider2D* collider = nullptr;
  engine::Animation* animation = nullptr;
  engine::Text* result = nullptr;
  game::SliderArrow* arrow = nullptr;
  RewardListener* listener = nullptr;
  std::vector<std::string> calls;
};

TEST_F(SliderArrowTest, TheSweepingArrowTouchesNothing) {
  EXPECT_FALSE(collider->enabled());
  // Starting at 4, three seconds carry the arrow to 7, so a collider left on would have met both
  // coloured zones.
  sweep().setTime(4.0f);
  advance(3.0f);  // passes over green and red
  EXPECT_FALSE(log->containsInfo("green"));
  EXPECT_FALSE(log->containsInfo("red"));
  EXPECT_FALSE(result->enabled());
}

TEST_F(SliderArrowTest, AStopOverNeitherZoneShowsNothingAndSweepsAgainTwoSecondsLater) {
  stopAt(1.0f);
  EXPECT_TRUE(collider->enabled());
  EXPECT_FLOAT_EQ(sweep().speed(), 0.0f);
  // 1.9 and then 2.1 seconds after the press enclose the two-second pause, so a restart that is
  // too early or too late fails.
  advance(1.9f);
  EXPECT_FALSE(result->enabled());
  EXPECT_NEAR(arrowX(), 1.0f, 1e-3f);
  advance(0.2f);
  EXPECT_FLOAT_EQ(sweep().speed(), 1.0f);
  EXPECT_FALSE(collider->enabled());
  EXPECT_GT(arrowX(), 1.0f);
  EXPECT_TRUE(calls.empty());
}

TEST_F(SliderArrowTest, ARedStopShowsTryAgainInRedAndHandsOutNothing) {
  stopAt(7.0f);
  // The press switches the collider on, but the overlap is reported in the next step, so the text
  // can be checked only after it.
  step();
  EXPECT_TRUE(log->containsInfo("redredstop"));
  EXPECT_TRUE(result->enabled());
  EXPECT_EQ(result->text(), "再试一次");
  EXPECT_EQ(result->color(), (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
  advance(2.2f);
  EXPECT_FALSE(result->enabled());
  // Runs to more than five seconds after the stop, far beyond the moment a green stop would have
  // paid.
  advance(3.0f);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(shown(panel->gameSlider_UI));
}

TEST_F(SliderArrowTest, AGreenStopGivesExactlyOneRewardTwoSecondsLaterHoweverOftenItIsReported) {
  stopAt(4.5f);
  step();
  EXPECT_EQ(result->text(), "好样的！");
  EXPECT_EQ(result->color(), (engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));
  advance(1.8f);
  EXPECT_TRUE(calls.empty());
  // Many reports and still one reward: the first report starts the payout and the later ones must
  // not start another.
  EXPECT_GT(log->count("greengreenstop"), 10u);  // reported on every step of the stop
  advance(0.4f);
  EXPECT_EQ(calls, (std::vector<std::string>{"listener"}));
  EXPECT_FALSE(shown(panel->gameSlider_UI));
  advance(3.0f);
  EXPECT_EQ(calls.size(), 1u);
}

// In the scene the arrow sits inside the slider panel that a green stop closes: the panel opened
// again shows the arrow sweeping, with nothing of the last stop left on it.
TEST_F(SliderArrowTest, TheSliderOpenedAgainAfterAGreenStopSweeps) {
  // The other tests keep the arrow outside the panel. As a child it goes inactive together with
  // the slider, and its pending work is cut short.
  collider->transform().setParent(&panel->gameSlider_UI->transform());
  stopAt(4.5f);
  advance(2.5f);
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_FALSE(shown(panel->gameSlider_UI));
  advance(1.0f);
  panel->gameSlider_UI->setActive(true);
  step();
  const float before = arrowX();
  // Compares two positions six frames apart, since an arrow still held at speed 0 would give the
  // same x twice.
  step(6);
  EXPECT_GT(arrowX(), before) << "the arrow must sweep without another press";
  EXPECT_FALSE(collider->enabled());
  EXPECT_FALSE(result->enabled());
  // A full second round shows that the reopened game can still pay, not merely that it moves.
  stopAt(4.5f);
  advance(2.5f);
  EXPECT_EQ(calls.size(), 2u);
}

// Closed with a stop's routines still to come (a find of an earlier press closing it first, a
// decided day), the timing game opens again on a sweeping arrow whose green stop finds the item.
TEST_F(SliderArrowTest, ClosedInTheMiddleOfAStopTheSliderOpensAgainSweepingAndRewards) {
  collider->transform().setParent(&panel->gameSlider_UI->transform());
  stopAt(4.5f);
  step();
  // Makes sure a payout is pending; otherwise closing the panel below would interrupt nothing.
  ASSERT_TRUE(arrow->rewardStarted());
  advance(1.0f);
  panel->gameSlider_UI->setActive(false);
  // One second of the pause had passed, so three more would reach the payout if it had survived
  // the closing.
  advance(3.0f);
  EXPECT_TRUE(calls.empty()) << "the closed game gives nothing";
  panel->gameSlider_UI->setActive(true);
  step();
  EXPECT_FALSE(arrow->rewardStarted());
  EXPECT_FALSE(collider->enabled());
  EXPECT_FALSE(result->enabled());
  const float before = arrowX();
  step(6);
  EXPECT_GT(arrowX(), before) << "the arrow must sweep without another press";
  stopAt(4.5f);
  advance(2.5f);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(SliderArrowTest, EachGreenStopOfItsOwnGivesItsOwnReward) {
  stopAt(4.5f);
  advance(2.5f);
  ASSERT_EQ(calls.size(), 1u);
  // The 2.5 seconds above outlast the pause, so the arrow sweeps again by the time this stop
  // positions it.
  stopAt(4.5f);
  advance(2.5f);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(SliderArrowTest, AStopOnGreenAndRedGetsBothReactionsAndStillTheReward) {
  // The arrow covers 5.85 to 6.05 here, touching green, which ends at 6, and red, which begins at
  // 5.9.
  stopAt(5.95f);
  step();
  EXPECT_TRUE(log->containsInfo("greengreenstop"));
  EXPECT_TRUE(log->containsInfo("redredstop"));
  advance(2.5f);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(SliderArrowTest, ASecondPressWhileStoppedStartsAnotherSweepRoutine) {
  stopAt(1.0f);
  advance(1.0f);
  arrow->StopTheSlider();
  advance(0.9f);
  EXPECT_FLOAT_EQ(sweep().speed(), 0.0f);
  advance(0.2f);  // two seconds after the first press
  EXPECT_FLOAT_EQ(sweep().speed(), 1.0f);
  EXPECT_FALSE(collider->enabled());
  // At 2.1 seconds the first routine is done and the one from the second press, made at 1.0, still
  // waits. It ends at 3.0, before the next check at 3.1, and leaves the speed at 1.
  EXPECT_EQ(arrow->routineCount(), 1u);
  advance(1.0f);
  EXPECT_EQ(arrow->routineCount(), 0u);
  EXPECT_FLOAT_EQ(sweep().speed(), 1.0f);
}

TEST_F(SliderArrowTest, TheRewardEventCallsInOrderAndRemovesOnlyTheEqualSubscriber) {
  auto& second = object("Second").addComponent<RewardListener>();
  second.calls = &calls;
  second.name = "second";
  auto& event = game::SliderArrow::_OnGetReward();
  event.connect(second, &RewardListener::Got);
  event.connect(*listener, &RewardListener::Also);
  event.invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"listener", "second", "listener.Also"}));

  calls.clear();
  // A subscriber is matched by target and operation together, so this removes nothing and reports
  // false.
  EXPECT_FALSE(event.disconnect(second, &RewardListener::Also));  // same target, other operation
  EXPECT_TRUE(event.disconnect(*listener, &RewardListener::Got));
  event.invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"second", "listener.Also"}));

  calls.clear();
  world.destroyImmediate(second.gameObject());
  event.invoke();  // a destroyed subscriber is skipped
  EXPECT_EQ(calls, (std::vector<std::string>{"listener.Also"}));
  // and dropped at the next change of the list
  EXPECT_TRUE(event.disconnect(*listener, &RewardListener::Also));
  // The destroyed subscriber was not disconnected by name, yet it no longer counts.
  EXPECT_EQ(event.size(), 0u);
}

TEST_F(SliderArrowTest, WithNoSubscriberAGreenStopOnlyClosesThePanel) {
  game::SliderArrow::_OnGetReward().clear();
  stopAt(4.5f);
  advance(2.5f);
  EXPECT_FALSE(shown(panel->gameSlider_UI));
  EXPECT_TRUE(calls.empty());
}

}  // namespace
