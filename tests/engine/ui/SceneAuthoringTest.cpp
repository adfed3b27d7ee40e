/*
 * Loads a small menu from JSON and checks that the authored fields, layout and event bindings work
 * together at run time. Component types are registered first, then the scene is parsed,
 * instantiated and laid out by a frame. A click on the label and a change of the scrollbar value
 * must then reach operations on a separate object, which records them for the test to read.
 */
#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "engine/core/Describe.h"
#include "engine/registerEngineComponents.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {

class Menu : public Behaviour {
 public:
  int plays = 0;
  std::vector<float> volumes;
  void playOnClick() { ++plays; }
  void soundChange(float v) { volumes.push_back(v); }
  // The scene binds events by these strings, so they must match its "op" entries exactly.
  void describe(Describer& d) override {
    d.op("Play_OnClick", &Menu::playOnClick);
    d.op("SoundChange", &Menu::soundChange);
  }
};

// The button and the scrollbar refer to the id "menu" before that object appears in the text, so
// targets can be bound only once the later object exists.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [
     {"type": "RectTransform"},
     {"type": "Canvas", "fields": {"layerOrder": 2}},
     {"type": "CanvasScaler", "fields": {"referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}}],
   "children": [
     {"name": "Play", "id": "play", "position": [5, 5, 0], "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                                             "anchoredPosition": [-30, 30], "sizeOffset": [300, 120]}},
        {"type": "Image", "fields": {"color": "#20c040ff", "type": "Filled", "fillDirection": "Radial360",
                                     "fillAmount": 0.5}},
        {"type": "Button", "fields": {"onClick": [{"target": "menu", "op": "Play_OnClick"}]}}],
      "children": [
        {"name": "Label", "components": [
           {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeOffset": [0, 0]}},
           {"type": "Text", "fields": {"text": "开始", "fontSize": 40, "alignment": "MiddleCenter",
                                       "takesPointer": false}}]}]},
     {"name": "Volume", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                             "anchoredPosition": [0, 0], "sizeOffset": [600, 60]}},
        {"type": "Image"},
        {"type": "Scrollbar", "fields": {"size": 0.1, "onValueChanged": [{"target": "menu", "op": "SoundChange"}]}}]}]},
  {"name": "Menu", "id": "menu", "components": [{"type": "Menu"}]}
]})";

class SceneAuthoringTest : public UiFixture {
 protected:
  SceneAuthoringTest() {
    registerEngineComponents(world.registry());
    // The scene names this type, so it has to be registered before the scene is instantiated.
    world.registry().add<Menu>("Menu");
    setScreen(1280, 720);
  }
};

TEST_F(SceneAuthoringTest, AuthoredUiLaysOutAndBindsItsEvents) {
  SceneLoader loader(world);
  auto file = loader.parse(kScene, "scenes/Ui.json");
  ASSERT_TRUE(file);
  // The error list is tested for being empty before its first entry is read for the message.
  ASSERT_TRUE(loader.instantiate(*file, world.createScene("Ui"))) << (loader.errors().empty() ? "" : loader.errors()[0]);
  frame();

  GameObject* play = world.find("Play");
  ASSERT_NE(play, nullptr);
  // Authored "position" gives way to the rect: the lower-right corner, 20 pixels in at 2/3 scale.
  EXPECT_NEAR(play->transform().position().x, 1260, 1e-2f);
  EXPECT_NEAR(play->transform().position().y, 20, 1e-2f);
  auto* image = play->getComponent<Image>();
  EXPECT_EQ(image->fillDirection(), Image::FillMethod::Radial360);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
  EXPECT_EQ(image->color(), Color::fromBytes(0x20, 0xc0, 0x40));
  auto* label = world.find("Label")->getComponent<Text>();
  EXPECT_EQ(label->alignment(), Text::Alignment::MiddleCenter);
  // The label's anchors span its parent with a size offset of zero, so both rects are the same.
  EXPECT_EQ(screenRectOf(label->gameObject()), screenRectOf(*play));

  // The label covers the button but has takesPointer off, so the click must pass through to the
  // button beneath.
  click(world, *world.find("Label"));
  frame();
  Menu* menu = world.findObjectOfType<Menu>();
  EXPECT_EQ(menu->plays, 1);

  world.find("Volume")->getComponent<Scrollbar>()->setValue(0.25f);
  // A single entry also shows that loading and layout raised no change event. 0.25 is exact in
  // binary, so comparing for equality is fine.
  EXPECT_EQ(menu->volumes, (std::vector<float>{0.25f}));
}

}  // namespace
