/*
 * Checks how a Toggle reacts to clicks, alone and as a member of a ToggleGroup, and that its check
 * graphic follows its state. Tests build their toggles through a shared helper, queue clicks and
 * run a frame before reading the result. A new toggle starts switched on, which the expected
 * sequences rely on.
 */
#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using uitest::Layout;
using uitest::UiFixture;

namespace {

class ToggleTest : public UiFixture {
 protected:
  ToggleTest() {
    setScreen(1920, 1080);
    canvas = &makeCanvas();
  }
  Toggle& makeToggle(const char* name, glm::vec2 at) {
    auto& box = makeImage(name, *canvas, {{0, 0}, {0, 0}, {0.5f, 0.5f}, at, {60, 60}});
    auto& toggle = box.gameObject().addComponent<Toggle>();
    auto& check = makeImage(std::string(name) + "Check", box.gameObject(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    // The check covers the whole box and is drawn over it; taking no pointer, it leaves the box to
    // be hit.
    check.setTakesPointer(false);
    toggle.graphic = Ref<Graphic>(&check);
    return toggle;
  }
  GameObject* canvas;
};

TEST_F(ToggleTest, AClickFlipsItAndReportsTheNewState) {
  Toggle& music = makeToggle("Music", {200, 200});
  std::vector<bool> seen;
  music.onValueChanged.connect([&](const Value& v) { seen.push_back(std::get<bool>(v)); });
  frame();
  click(world, music.gameObject());
  frame();
  EXPECT_FALSE(music.isOn());
  EXPECT_FALSE(music.graphic->enabled());
  click(world, music.gameObject());
  frame();
  EXPECT_TRUE(music.isOn());
  EXPECT_TRUE(music.graphic->enabled());
  // The first click turns it off and the second on again, with one event for each.
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(ToggleTest, NonInteractableTogglesStayPut) {
  Toggle& t = makeToggle("T", {200, 200});
  t.setInteractable(false);
  click(world, t.gameObject());
  frame();
  EXPECT_TRUE(t.isOn());
}

TEST_F(ToggleTest, AGroupKeepsOneOn) {
  auto& group = world.createObject("Group").addComponent<ToggleGroup>();
  Toggle& a = makeToggle("A", {200, 200});
  Toggle& b = makeToggle("B", {400, 200});
  // Both toggles start on, so one is switched off before they join the group, without raising an
  // event.
  b.setIsOnWithoutNotify(false);
  a.setGroup(&group);
  b.setGroup(&group);
  click(world, b.gameObject());
  frame();
  EXPECT_TRUE(b.isOn());
  EXPECT_FALSE(a.isOn());
  // Clicking the one that is on does not leave the group empty.
  click(world, b.gameObject());
  frame();
  EXPECT_TRUE(b.isOn());
  // With this flag set, a click may switch off the last one that is on.
  group.allowSwitchOff = true;
  click(world, b.gameObject());
  frame();
  EXPECT_FALSE(b.isOn());
}

}  // namespace
