/*
 * Checks how a button turns pointer events into clicks, with one button near the bottom right
 * corner of a 1280 x 720 screen. The fixture counts what onClick raises. Tests queue pointer
 * events, step a frame and then read the count, because a click is delivered by the next frame and
 * not when the event is pushed. Around that path they cover cancelled presses, nested buttons,
 * authored bindings and failing handlers.
 */
#include <gtest/gtest.h>

#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {

class Counter : public Behaviour {
 public:
  int calls = 0;
  void bump() { ++calls; }
  void describe(Describer& d) override { d.op("bump", &Counter::bump); }
};

class ButtonTest : public UiFixture {
 protected:
  ButtonTest() {
    setScreen(1280, 720);
    auto& canvas = makeCanvas();
    auto& image = makeImage("Play", canvas, {{1, 0}, {1, 0}, {1, 0}, {-40, 40}, {300, 120}});
    button = &image.gameObject().addComponent<Button>();
    button->onClick.connect([this](const Value&) { ++clicks; });
  }
  void press(PointerPhase phase, glm::vec2 at) { world.input().pushPointer({phase, at, 0}); }
  Button* button;
  int clicks = 0;
};

TEST_F(ButtonTest, AClickAtItsCentreRaisesOnClickOnce) {
  const Rect r = screenRectOf(button->gameObject());
  // Anchor and pivot both sit on the right edge, so the offset of -40 is a margin. The canvas
  // scale is 2/3 here, which puts that edge at about 1253.3.
  EXPECT_NEAR(r.max().x, 1280 - 40 * 2.0f / 3.0f, 1e-2f);
  ASSERT_TRUE(click(world, button->gameObject()));
  EXPECT_EQ(clicks, 0);  // delivered by the next frame
  frame();
  EXPECT_EQ(clicks, 1);
  frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AuthoredBindingsRunTheBoundOperation) {
  auto& target = world.createObject("target").addComponent<Counter>();
  OpSlot slot;
  // The slot receives a plain Component, so the cast holds only because the bound target is a
  // Counter.
  slot.invoke = [](Component& c, const Value&) { static_cast<Counter&>(c).bump(); };
  engine::bind(button->onClick, {Ref<Component>(&target), "bump", slot, false, {}});
  click(world, button->gameObject());
  frame();
  EXPECT_EQ(target.calls, 1);
}

TEST_F(ButtonTest, ANonInteractableButtonDoesNothingAndStillBlocks) {
  button->setInteractable(false);
  click(world, button->gameObject());
  frame();
  EXPECT_EQ(clicks, 0);
  // The button is still what the pointer finds at its centre, so it keeps the click from anything
  // behind it.
  EXPECT_EQ(ui->selectableAt(screenRectOf(button->gameObject()).center()), button);
  button->setInteractable(true);
  click(world, button->gameObject());
  frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ReleasingOutsideOrLosingInteractableCancelsTheClick) {
  const glm::vec2 c = screenRectOf(button->gameObject()).center();
  press(PointerPhase::Down, c);
  // The button spans about 1053 to 1253 in x, so this point is well outside it.
  press(PointerPhase::Move, {10, 10});
  press(PointerPhase::Up, {10, 10});
  frame();
  EXPECT_EQ(clicks, 0);

  // Here the release is on the button. The frame in between makes the press register before
  // interactable is taken away.
  press(PointerPhase::Down, c);
  frame();
  EXPECT_TRUE(button->isPressed());
  button->setInteractable(false);
  press(PointerPhase::Up, c);
  frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->isPressed());
}

// The app leaving the screen takes the finger away: a press on the button then clicks nothing,
// and the lift that may still come for it later finds nothing pressed.
TEST_F(ButtonTest, APressTakenAwayClicksNothing) {
  const glm::vec2 c = screenRectOf(button->gameObject()).center();
  press(PointerPhase::Down, c);
  frame();
  world.input().cancelHeld();
  frame();
  EXPECT_EQ(clicks, 0);
  press(PointerPhase::Up, c);
  frame();
  EXPECT_EQ(clicks, 0);
  ASSERT_TRUE(click(world, button->gameObject()));
  frame();
  EXPECT_EQ(clicks, 1) << "the next tap is a click again";
}

TEST_F(ButtonTest, ADisabledButtonLetsTheClickReachAButtonOnAParent) {
  auto& child = makeImage("icon", button->gameObject(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40}});
  auto& inner = child.gameObject().addComponent<Button>();
  int innerClicks = 0;
  inner.onClick.connect([&](const Value&) { ++innerClicks; });
  click(world, child.gameObject());
  frame();
  EXPECT_EQ(innerClicks, 1);
  EXPECT_EQ(clicks, 0);
  // Unlike a button that is merely not interactable, a disabled one does not hold the click back:
  // the same spot now counts for the outer button.
  inner.setEnabled(false);
  click(world, child.gameObject());
  frame();
  EXPECT_EQ(innerClicks, 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AHandlerThatThrowsIsLoggedAndTheFrameGoesOn) {
  auto sink = std::make_shared<CaptureSink>();
  world.log().addSink(sink);
  // The fixture's counting handler is connected too, so the count proves the click arrived
  // although another handler threw.
  button->onClick.connect([](const Value&) { throw std::runtime_error("boom"); });
  click(world, button->gameObject());
  frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(sink->containsError("boom"));
}

TEST_F(ButtonTest, ClickingAnObjectWithoutARectIsAnError) {
  auto sink = std::make_shared<CaptureSink>();
  world.log().addSink(sink);
  EXPECT_FALSE(click(world, world.createObject("plain")));
  EXPECT_TRUE(sink->containsError("plain"));
}

}  // namespace
