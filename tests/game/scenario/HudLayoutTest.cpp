// The gameplay HUD laid out on a landscape and on a portrait screen, and on phone shapes with
// and without a safe-area inset: every element that can be on the
// screen at the same time as another keeps clear of it, and all of them stay on the screen and
// out of the inset.
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameConstants.h"
#include "game/core/PreferenceKeys.h"
#include "kit/joystick/VirtualJoystick.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario {
namespace {

struct Screen {
  const char* name;
  glm::ivec2 size;
  bool leftHanded = false;  // the controls mirrored for the left hand ("lefthanded" = 1)
  engine::SafeArea inset{};
};
void PrintTo(const Screen& s, std::ostream* os) { *os << s.name << (s.leftHanded ? " left-handed" : ""); }

// Everything the HUD shows during a day, whatever shows it (the day, the sitting, the police).
const char* const kHudElements[] = {
    "DayCaption", "ObjectiveButton", "ObjectiveBar1", "HungerIcon", "HungerBack", "ThirstIcon", "ThirstBack",
    "Countdown", "ObjectivePointer", "Clock", "Cash", "PauseButton", "PauseHint", "WantedStars", "MapButton",
    "MoveStick", "PennyButton", "GarbageOpenButton", "ActionButton", "MessagePanel", "SoundCuePanel",
};
// Pairs that never show together: a day offers one kind of action in the one action slot.
bool alternatives(const std::string& a, const std::string& b) {
  return (a == "PennyButton" && b == "GarbageOpenButton") || (a == "GarbageOpenButton" && b == "PennyButton");
}
// The room kept between two elements, in screen pixels at the reference size.
constexpr float kGap = 8.0f;

// The dialogs over the HUD, whose own parts may share a name with a HUD element.
const char* const kDialogs[] = {"ObjectiveDialog", "PauseDialog", "ReviveDialog", "ResultsPanel", "Collector_UI",
                                "GameSlider_UI", "TutorialPanel", "LoadingPanel", "MapView"};

class HudLayoutTest : public ScenarioTest, public ::testing::WithParamInterface<Screen> {
 protected:
  // The HUD's own element of that name: not a part of one of the dialogs.
  engine::GameObject& hudElement(const std::string& name) {
    engine::GameObject* found = nullptr;
    int count = 0;
    for (engine::GameObject* o : world->objects()) {
      if (o->name() != name) continue;
      bool inDialog = false;
      for (engine::Transform* t = o->transform().parent(); t && !inDialog; t = t->parent())
        for (const char* d : kDialogs) inDialog = inDialog || t->gameObject().name() == d;
      if (inDialog) continue;
      found = o;
      ++count;
    }
    EXPECT_EQ(count, 1) << "HUD elements named " << name;
    if (!found) throw std::runtime_error("no HUD element " + name);
    return *found;
  }
};

TEST_P(HudLayoutTest, NoTwoElementsOverlapAndAllAreOnTheScreen) {
  const Screen& screen = GetParam();
  world->app().setScreenSize(screen.size);
  world->app().setSafeArea(screen.inset);
  world->prefs().setInt(game::prefkeys::kLeftHanded, screen.leftHanded ? 1 : 0);
  game::GameConstants::levelNo = 1;
  loadScene("GamePlay");
  world->step(kFrame);

  struct Placed {
    std::string name;
    engine::GameObject* object;
    engine::Rect rect;
  };
  std::vector<Placed> placed;
  for (const char* name : kHudElements) {
    engine::GameObject& o = hudElement(name);
    // Shown, with everything above it, as the day would show it.
    for (engine::Transform* t = &o.transform(); t; t = t->parent()) t->gameObject().setActive(true);
    placed.push_back({name, &o, {}});
  }
  for (Placed& p : placed) p.rect = engine::screenRectOf(*p.object);

  // The canvas matches the 1920x1080 reference halfway between width and height of the screen
  // less its inset: a canvas unit is the geometric mean of the two ratios in pixels.
  const float left = static_cast<float>(screen.inset.left), bottom = static_cast<float>(screen.inset.bottom);
  const float right = static_cast<float>(screen.size.x - screen.inset.right);
  const float top = static_cast<float>(screen.size.y - screen.inset.top);
  const float unit = std::sqrt(((right - left) / 1920.0f) * ((top - bottom) / 1080.0f));
  const float gap = kGap * unit;
  for (const Placed& p : placed) {
    SCOPED_TRACE(p.name);
    EXPECT_GE(p.rect.x, left);
    EXPECT_GE(p.rect.y, bottom);
    EXPECT_LE(p.rect.x + p.rect.width, right);
    EXPECT_LE(p.rect.y + p.rect.height, top);
  }
  for (std::size_t i = 0; i < placed.size(); ++i)
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      const Placed& a = placed[i];
      const Placed& b = placed[j];
      if (alternatives(a.name, b.name)) continue;
      if (a.object->transform().isChildOf(b.object->transform()) || b.object->transform().isChildOf(a.object->transform()))
        continue;
      const bool apart = a.rect.x + a.rect.width + gap <= b.rect.x || b.rect.x + b.rect.width + gap <= a.rect.x ||
                         a.rect.y + a.rect.height + gap <= b.rect.y || b.rect.y + b.rect.height + gap <= a.rect.y;
      EXPECT_TRUE(apart) << a.name << " (" << a.rect.x << ", " << a.rect.y << ", " << a.rect.width << " x "
                         << a.rect.height << ") and " << b.name << " (" << b.rect.x << ", " << b.rect.y << ", "
                         << b.rect.width << " x " << b.rect.height << ")";
    }
}

// The desktop's shapes for either hand, then the phones', one of them left-handed too.
std::vector<Screen> hudScreens() {
  std::vector<Screen> screens = {Screen{"Landscape", {1280, 720}},          Screen{"Wide", {1920, 1080}},
                                 Screen{"Portrait", {1080, 1920}},          Screen{"LandscapeLeftHanded", {1280, 720}, true},
                                 Screen{"WideLeftHanded", {1920, 1080}, true}, Screen{"PortraitLeftHanded", {1080, 1920}, true}};
  // A 4:3 tablet bare and with rounded corners; a 20:9 phone on its side with a notch's inset.
  screens.push_back(Screen{"Tablet4by3", {2048, 1536}});
  screens.push_back(Screen{"Tablet4by3Corners", {2048, 1536}, false, {48, 48, 48, 48}});
  screens.push_back(Screen{"Wide20by9Notch", {2400, 1080}, false, {110, 0, 40, 50}});
  screens.push_back(Screen{"Wide20by9NotchLeftHanded", {2400, 1080}, true, {110, 0, 40, 50}});
  screens.push_back(Screen{"Wide20by9", {2400, 1080}});
  screens.push_back(Screen{"Tall20by9", {1080, 2400}});
  screens.push_back(Screen{"Tall20by9Notch", {1080, 2400}, false, {0, 110, 0, 50}});
  screens.push_back(Screen{"Tall20by9NotchLeftHanded", {1080, 2400}, true, {0, 110, 0, 50}});
  return screens;
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayoutTest, ::testing::ValuesIn(hudScreens()),
                         [](const auto& info) { return std::string(info.param.name); });

// Which half of the screen a control's centre is on, for either hand.
TEST_P(HudLayoutTest, TheStickIsUnderTheChosenThumbAndTheActionsAndMapUnderTheOther) {
  const Screen& screen = GetParam();
  world->app().setScreenSize(screen.size);
  world->app().setSafeArea(screen.inset);
  world->prefs().setInt(game::prefkeys::kLeftHanded, screen.leftHanded ? 1 : 0);
  game::GameConstants::levelNo = 2;
  loadScene("GamePlay");
  world->step(kFrame);
  const float middle = screen.size.x * 0.5f;
  auto onRight = [&](const char* name) {
    engine::GameObject& o = object(name);
    const engine::Rect r = engine::screenRectOf(o);
    return r.x + r.width * 0.5f > middle;
  };
  const bool stickRight = screen.leftHanded;
  EXPECT_EQ(onRight("MoveStick"), stickRight);
  for (const char* name : {"PennyButton", "GarbageOpenButton", "ActionButton"}) EXPECT_EQ(onRight(name), !stickRight) << name;
  for (const char* name : {"MapZoomInButton", "MapZoomOutButton", "MapLocateButton"})
    EXPECT_EQ(onRight(name), !stickRight) << name;

  // The stick answers where it is drawn: a drag from its centre to the right walks right.
  engine::GameObject& stick = hudElement("MoveStick");
  const engine::Rect r = engine::screenRectOf(stick);
  const glm::vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  auto* joystick = stick.getComponent<kit::VirtualJoystick>();
  ASSERT_NE(joystick, nullptr);
  EXPECT_NEAR(joystick->centre().x, centre.x, 1.0f);
  EXPECT_NEAR(joystick->centre().y, centre.y, 1.0f);
  // The tutorial says which side the stick is on.
  EXPECT_EQ(object("Walk").getComponent<engine::Text>()->key(),
            screen.leftHanded ? "tutorial.walk_left" : "tutorial.walk");
}

}  // namespace
}  // namespace scenario
