/*
 * Feeds raw key, axis and pointer calls to Input and checks what a frame then sees. Key and
 * pointer changes gather between frames, and beginFrame() turns them into edges and events that
 * last for that one frame. Held keys and axis values stay until something changes them. Tests
 * therefore make their input calls first, begin a frame, and read afterwards.
 */
#include "engine/services/Input.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::Key;

// What a behaviour sees of one key during a frame.
struct Seen {
  // down and up are edges of a single frame, while held is the state at its start. The defaulted
  // comparison lets one check cover all three.
  bool down, held, up;
  bool operator==(const Seen&) const = default;
};

class InputTest : public ::testing::Test {
 protected:
  // Every call begins a new frame and so ends the edges of the one before. Two keys in the same
  // frame can't both be read through it.
  Seen frame(Key key) {
    input.beginFrame();
    return {input.getKeyDown(key), input.getKey(key), input.getKeyUp(key)};
  }
  engine::Input input;
};

TEST_F(InputTest, APressIsDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
  input.pressKey(Key::Escape);
  EXPECT_EQ(frame(Key::Escape), (Seen{true, true, false}));
  EXPECT_EQ(frame(Key::Escape), (Seen{false, true, false}));
  // The key repeat of a held key is not a new press.
  input.pressKey(Key::Escape);
  EXPECT_EQ(frame(Key::Escape), (Seen{false, true, false}));
  input.releaseKey(Key::Escape);
  EXPECT_EQ(frame(Key::Escape), (Seen{false, false, true}));
  EXPECT_EQ(frame(Key::Escape), (Seen{false, false, false}));
}

// Leaving the screen lets go of what is held, and only that: a Cancel for each pointer still
// down at its last place, a release for each held key.
TEST_F(InputTest, CancelHeldLetsGoOfTheHeldPointersAndKeys) {
  using engine::PointerPhase;
  // Pointer 1 goes down and moves to (30, 40), pointer 2 goes down and up again, and pointer 0
  // only moves. One pointer is left held, and its cancel must carry its last position and not (10,
  // 10).
  input.pushPointer({PointerPhase::Down, {10, 10}, 1});
  input.pushPointer({PointerPhase::Move, {30, 40}, 1});
  input.pushPointer({PointerPhase::Down, {5, 5}, 2});
  input.pushPointer({PointerPhase::Up, {5, 5}, 2});
  input.pushPointer({PointerPhase::Move, {70, 70}, 0});  // a mouse moved with no button down
  input.pressKey(Key::W);
  input.beginFrame();
  EXPECT_EQ(input.pointersHeld(), 1u);
  input.cancelHeld();
  // The cancel and the key release are queued like other input and show only once frame() has
  // begun the next frame. The five earlier pointer events are gone by then, which leaves the
  // cancel alone.
  EXPECT_EQ(frame(Key::W), (Seen{false, false, true}));
  ASSERT_EQ(input.pointerEvents().size(), 1u);
  const engine::PointerEvent& e = input.pointerEvents().front();
  EXPECT_EQ(e.phase, PointerPhase::Cancel);
  EXPECT_EQ(e.pointerId, 1);
  EXPECT_EQ(e.position, glm::vec2(30, 40));
  EXPECT_EQ(input.pointersHeld(), 0u);
  input.cancelHeld();
  input.beginFrame();
  EXPECT_TRUE(input.pointerEvents().empty()) << "nothing is let go twice";
}

TEST_F(InputTest, ATapWithinOneFrameIsStillSeen) {
  input.pressKey(Key::Space);
  input.releaseKey(Key::Space);
  // The key is already up when the frame begins, so held is false, yet both edges are reported. A
  // quick tap would otherwise be lost.
  EXPECT_EQ(frame(Key::Space), (Seen{true, false, true}));
  EXPECT_EQ(frame(Key::Space), (Seen{false, false, false}));
}

TEST_F(InputTest, ReleasingAKeyThatWasNotHeldIsNoEdge) {
  input.releaseKey(Key::A);
  EXPECT_EQ(frame(Key::A), (Seen{false, false, false}));
}

TEST_F(InputTest, KeysAreIndependent) {
  input.pressKey(Key::W);
  frame(Key::W);
  input.pressKey(Key::S);
  EXPECT_EQ(frame(Key::W), (Seen{false, true, false}));
  // Read directly because frame() would begin another frame and drop the down edge of S.
  EXPECT_TRUE(input.getKeyDown(Key::S));
}

struct AxisCase {
  const char* name;
  std::vector<std::pair<const char*, float>> sources;
  float expected;
};

// Strength is the absolute value and the sign is kept: -1 beats 0.4 and gives -1. Equal strengths
// of opposite sign give 0, and a stronger third source still wins: 0.5, -0.5 and 0.75 give 0.75.
// The result is held to -1..1, so 3 becomes 1.
TEST_F(InputTest, AnAxisTakesTheStrongestSource) {
  const AxisCase cases[] = {
      {"unset", {}, 0.0f},
      {"one source", {{"keyboard", -1.0f}}, -1.0f},
      {"joystick stronger", {{"keyboard", 0.0f}, {"joystick", 0.4f}}, 0.4f},
      {"keyboard stronger", {{"keyboard", -1.0f}, {"joystick", 0.4f}}, -1.0f},
      {"clamped", {{"test", 3.0f}}, 1.0f},
      {"clamped negative", {{"test", -7.5f}}, -1.0f},
      {"equal and opposite cancel", {{"keyboard", 1.0f}, {"joystick", -1.0f}}, 0.0f},
      {"cancelled pair outweighed", {{"keyboard", 0.5f}, {"joystick", -0.5f}, {"test", 0.75f}}, 0.75f},
  };
  for (const auto& c : cases) {
    // A source's value stays until it is set again, so a shared Input would carry one case's
    // sources into the next.
    engine::Input fresh;
    for (const auto& [source, value] : c.sources) fresh.setAxis("Horizontal", value, source);
    EXPECT_FLOAT_EQ(fresh.getAxis("Horizontal"), c.expected) << c.name;
  }
}

TEST_F(InputTest, ASourceOverwritesOnlyItsOwnValue) {
  input.setAxis("Vertical", 1.0f, "keyboard");
  input.setAxis("Vertical", 0.3f, "joystick");
  // Zero replaces the keyboard's earlier 1.0 and leaves the joystick alone, whose 0.3 is now the
  // strongest.
  input.setAxis("Vertical", 0.0f, "keyboard");
  EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0.3f);
  EXPECT_FLOAT_EQ(input.getAxis("Map X"), 0.0f);
  // Axes persist across frames until a source changes them.
  input.beginFrame();
  EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0.3f);
}

TEST_F(InputTest, PointerEventsBelongToTheFrameAfterTheyArrive) {
  input.pushPointer({engine::PointerPhase::Down, {10.0f, 20.0f}, 0});
  input.pushPointer({engine::PointerPhase::Up, {11.0f, 21.0f}, 0});
  // Nothing can be read before the frame begins. After that both events appear together in order
  // of arrival, and the next frame drops them.
  EXPECT_TRUE(input.pointerEvents().empty());
  input.beginFrame();
  ASSERT_EQ(input.pointerEvents().size(), 2u);
  EXPECT_EQ(input.pointerEvents()[0].phase, engine::PointerPhase::Down);
  EXPECT_EQ(input.pointerEvents()[1].position, glm::vec2(11.0f, 21.0f));
  input.beginFrame();
  EXPECT_TRUE(input.pointerEvents().empty());
}

}  // namespace
