/*
 * Feeds hand-built SDL events to an input translator and checks the axes, keys and pointer events
 * that come out in the engine's input. Each input test hands over its events, closes the frame,
 * and only then reads the result. No window is opened: the fixture states the window's two sizes
 * itself.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "desktop/InputTranslator.h"

using desktop::InputTranslator;
using engine::Key;

namespace {

// The rest of the event stays zero, so `repeat` is 0 and a key-down counts as a fresh press.
SDL_Event keyEvent(SDL_Keycode sym, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = sym;
  return e;
}

class InputTranslatorTest : public ::testing::Test {
 protected:
  // The two sizes differ on purpose: a mouse position must be doubled to be in pixels, and with
  // equal sizes a missing scale would go unnoticed.
  void SetUp() override { tr.setSizes({640, 360}, {1280, 720}); }  // a high-DPI window
  // The translator finishes its batch before the input begins the frame that the tests read. A
  // call with no new events shows what lasts for one frame only.
  void frame() {
    tr.endEvents();
    input.beginFrame();
  }
  // Must stay above `tr`, which is built from it: members are initialised in the order they are
  // declared.
  engine::Input input;
  InputTranslator tr{input};
};

// Keys held together and the axes they give. Opposite keys cancel (A with D gives 0), and a
// diagonal keeps full length on both axes (D with W gives 1, 1).
struct AxisCase {
  std::vector<SDL_Keycode> held;
  float horizontal, vertical;
};

TEST_F(InputTranslatorTest, KeysDriveTheMovementAxes) {
  const AxisCase cases[] = {
      {{SDLK_w}, 0, 1},       {{SDLK_UP}, 0, 1},        {{SDLK_s}, 0, -1},
      {{SDLK_a}, -1, 0},      {{SDLK_RIGHT}, 1, 0},     {{SDLK_a, SDLK_d}, 0, 0},
      {{SDLK_d, SDLK_w}, 1, 1}, {{SDLK_LEFT, SDLK_DOWN}, -1, -1}, {{}, 0, 0},
  };
  for (const auto& c : cases) {
    for (SDL_Keycode k : c.held) tr.handle(keyEvent(k, true));
    frame();
    EXPECT_EQ(input.getAxis("Horizontal"), c.horizontal);
    EXPECT_EQ(input.getAxis("Vertical"), c.vertical);
    // All cases share one translator, so a key left down here would leak into the next case.
    for (SDL_Keycode k : c.held) tr.handle(keyEvent(k, false));
    frame();
    EXPECT_EQ(input.getAxis("Horizontal"), 0.0f);
  }
}

TEST_F(InputTranslatorTest, EscapeAndBackAreTheBackKey) {
  for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    tr.handle(keyEvent(k, true));
    frame();
    EXPECT_TRUE(input.getKeyDown(Key::Escape));
    tr.handle(keyEvent(k, false));
    frame();
    EXPECT_TRUE(input.getKeyUp(Key::Escape));
  }
  SDL_Event repeat = keyEvent(SDLK_SPACE, true);
  tr.handle(repeat);
  frame();
  EXPECT_TRUE(input.getKeyDown(Key::Space));
  // A held key sends further key-downs marked as repeats; they must not look like a new press,
  // while the key still reads as held.
  repeat.key.repeat = 1;
  tr.handle(repeat);
  frame();
  EXPECT_FALSE(input.getKeyDown(Key::Space));
  EXPECT_TRUE(input.getKey(Key::Space));
}

TEST_F(InputTranslatorTest, MouseBecomesPointerEventsFromTheBottomLeftInPixels) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 60;
  tr.handle(e);
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.x = 110;
  m.motion.y = 50;
  m.motion.xrel = 10;
  m.motion.yrel = -10;
  tr.handle(m);
  e.type = SDL_MOUSEBUTTONUP;
  tr.handle(e);
  frame();
  const auto& events = input.pointerEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].phase, engine::PointerPhase::Down);
  // Window point (100, 60) doubles to (200, 120), and y is then counted from the bottom: 720 - 120
  // = 600.
  EXPECT_EQ(events[0].position, glm::vec2(200, 720 - 120));
  EXPECT_EQ(events[1].phase, engine::PointerPhase::Move);
  EXPECT_EQ(events[1].position, glm::vec2(220, 720 - 100));
  EXPECT_EQ(events[2].phase, engine::PointerPhase::Up);
  // The drag turned the look axes: right and up.
  EXPECT_NEAR(input.getAxis("Mouse X"), 10 * tr.lookSensitivity, 1e-6f);
  // SDL counts y downwards, so the upward drag's -10 comes out positive.
  EXPECT_NEAR(input.getAxis("Mouse Y"), 10 * tr.lookSensitivity, 1e-6f);
  frame();
  EXPECT_EQ(input.getAxis("Mouse X"), 0.0f);
}

TEST_F(InputTranslatorTest, MotionWithoutAButtonDoesNotLook) {
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.xrel = 30;
  tr.handle(m);
  frame();
  EXPECT_EQ(input.getAxis("Mouse X"), 0.0f);
  EXPECT_TRUE(input.pointerEvents().empty());
}

// Touch positions are fractions of the window from 0 to 1, not window units as for the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Walking by touch is the game's on-screen stick, which reads the finger's pointer events while
// it is shown; a drag in the lower left walks nothing by itself (it would while the controls are
// hidden).
TEST_F(InputTranslatorTest, FingerInTheLowerLeftQuarterIsAPointerAndNoStickOfItsOwn) {
  // y runs down in SDL's touch coordinates: 0.8 is near the bottom.
  tr.handle(finger(SDL_FINGERDOWN, 7, 0.2f, 0.8f));
  tr.handle(finger(SDL_FINGERMOTION, 7, 0.3f, 0.8f));
  frame();
  EXPECT_EQ(input.getAxis("Horizontal"), 0.0f);
  EXPECT_EQ(input.getAxis("Vertical"), 0.0f);
  ASSERT_EQ(input.pointerEvents().size(), 2u);
  // Finger 7 is reported as pointer 8: the id is shifted by one.
  EXPECT_EQ(input.pointerEvents()[0].pointerId, 8);
  EXPECT_EQ(input.pointerEvents()[0].phase, engine::PointerPhase::Down);
  EXPECT_NEAR(input.pointerEvents()[0].position.y, 0.2f * 720, 1e-3f);
  EXPECT_EQ(input.pointerEvents()[1].phase, engine::PointerPhase::Move);
  EXPECT_NEAR(input.pointerEvents()[1].position.x, 0.3f * 1280, 1e-3f);
}

TEST_F(InputTranslatorTest, FingerElsewhereIsOnlyAPointer) {
  tr.handle(finger(SDL_FINGERDOWN, 1, 0.8f, 0.8f));
  tr.handle(finger(SDL_FINGERMOTION, 1, 0.6f, 0.5f));
  frame();
  EXPECT_EQ(input.getAxis("Horizontal"), 0.0f);
  EXPECT_EQ(input.pointerEvents().size(), 2u);
  // Mouse events SDL makes up from touches are not pointers a second time.
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.which = SDL_TOUCH_MOUSEID;
  e.button.button = SDL_BUTTON_LEFT;
  tr.handle(e);
  // The finger's two events belonged to the frame before, so an empty list now shows that the
  // mouse press added none.
  frame();
  EXPECT_TRUE(input.pointerEvents().empty());
}

// The result of `handle` is the request to quit: true for SDL_QUIT, false for an ordinary key such
// as Q.
TEST_F(InputTranslatorTest, ClosingTheWindowAsksToQuit) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  EXPECT_TRUE(tr.handle(e));
  EXPECT_FALSE(tr.handle(keyEvent(SDLK_q, true)));
}

}  // namespace
