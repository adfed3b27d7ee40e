// A touch screen's events as SDL queues them, read back through the window's translator: a tap
// is one press (SDL's mouse copy of the same touch is not a second), and a dragged finger keeps
// its own pointer, apart from a tap beside it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "desktop/InputTranslator.h"
#include "desktop/TouchScreen.h"

namespace {

class TouchScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    tr.setSizes({1280, 720}, {1280, 720});
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

  // Reads what is queued, as the window's loop does once a frame; counts SDL's mouse copies.
  void frame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) && e.button.which == SDL_TOUCH_MOUSEID)
        ++mouseCopies;
      tr.handle(e);
    }
    tr.endEvents();
    input.beginFrame();
  }

  engine::Input input;
  desktop::InputTranslator tr{input};
  desktop::TouchScreen screen;
  int mouseCopies = 0;
};

TEST_F(TouchScreenTest, ATapIsOnePressThoughSdlAlsoMakesAMouseClickOfIt) {
  screen.send(engine::PointerPhase::Down, 100, {640.0f, 200.0f}, {1280, 720});
  screen.send(engine::PointerPhase::Up, 100, {640.0f, 200.0f}, {1280, 720});
  frame();
  EXPECT_EQ(mouseCopies, 2);  // the copy is there to be refused
  ASSERT_EQ(input.pointerEvents().size(), 2u);
  EXPECT_EQ(input.pointerEvents()[0].phase, engine::PointerPhase::Down);
  EXPECT_EQ(input.pointerEvents()[1].phase, engine::PointerPhase::Up);
  EXPECT_EQ(input.pointerEvents()[0].pointerId, input.pointerEvents()[1].pointerId);
  EXPECT_NE(input.pointerEvents()[0].pointerId, 0);  // not the mouse's pointer
  EXPECT_NEAR(input.pointerEvents()[0].position.x, 640.0f, 0.5f);
  EXPECT_NEAR(input.pointerEvents()[0].position.y, 200.0f, 0.5f);
}

TEST_F(TouchScreenTest, AHeldFingerAndATapBesideItAreTwoPointers) {
  screen.send(engine::PointerPhase::Down, 1, {190.0f, 140.0f}, {1280, 720});
  screen.send(engine::PointerPhase::Move, 1, {260.0f, 140.0f}, {1280, 720});
  screen.send(engine::PointerPhase::Down, 100, {1100.0f, 180.0f}, {1280, 720});
  screen.send(engine::PointerPhase::Up, 100, {1100.0f, 180.0f}, {1280, 720});
  frame();
  ASSERT_EQ(input.pointerEvents().size(), 4u);
  const int held = input.pointerEvents()[0].pointerId;
  EXPECT_EQ(input.pointerEvents()[1].pointerId, held);
  EXPECT_NE(input.pointerEvents()[2].pointerId, held);
  EXPECT_EQ(mouseCopies, 1);  // SDL copies the first finger only: its press, still held
  // A finger cannot leave the screen: a point past its edge arrives on the edge.
  screen.send(engine::PointerPhase::Move, 1, {-300.0f, 140.0f}, {1280, 720});
  frame();
  ASSERT_EQ(input.pointerEvents().size(), 1u);
  EXPECT_NEAR(input.pointerEvents()[0].position.x, 0.0f, 0.5f);
}

}  // namespace
