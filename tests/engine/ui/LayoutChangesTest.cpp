// A root canvas is laid out only when something below it changed since its last layout, and
// then what it shows is what a full layout would give.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/registerEngineComponents.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Text.h"
#include "tests/TestNames.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using uitest::Layout;
using uitest::UiFixture;

namespace {

const Layout kStretch{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

// What layout decides for every element: where it is and how large.
struct Resolved {
  std::string name;
  glm::vec3 local;
  glm::vec2 anchoredPosition;
  Rect rect;
};

// Two canvases on a 1000 x 500 screen at one pixel per unit: the Hud, where the changes are
// made, and the Ads beside it, which nothing touches.
class LayoutChanges : public UiFixture {
 public:
  // The table of changes below works on these.
  using UiFixture::world;

  LayoutChanges() {
    registerEngineComponents(world.registry());
    setScreen(1000, 500);
    hud = &makeCanvas("Hud");
    ads = &makeCanvas("Ads", 1);
    for (GameObject* c : {hud, ads})
      c->getComponent<CanvasScaler>()->setUiScaleMode(CanvasScaler::ScaleMode::FixedPixelSize);
    panel = &makeElement("Panel", *hud, kStretch);
    box = &makeElement("Box", *panel, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
    fill = &makeImage("Fill", *box, kStretch);
    label = &makeElement("Label", *panel, {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {300, 40}}).addComponent<Text>();
    makeImage("Banner", *ads, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80}});
    frame();
    frame();
    settle();
  }

  static std::uint64_t layoutsOf(GameObject& canvas) { return canvas.getComponent<Canvas>()->timesLaidOut(); }
  // Takes the canvases' counts as they stand.
  void settle() {
    hudLayouts = layoutsOf(*hud);
    adsLayouts = layoutsOf(*ads);
  }
  std::uint64_t newHudLayouts() const { return layoutsOf(*hud) - hudLayouts; }
  std::uint64_t newAdsLayouts() const { return layoutsOf(*ads) - adsLayouts; }

  std::vector<Resolved> resolved() {
    std::vector<Resolved> out;
    for (RectTransform* rt : world.findObjectsOfType<RectTransform>(true))
      out.push_back({rt->gameObject().name(), rt->transform().localPosition(), rt->anchoredPosition(), rt->rect()});
    return out;
  }
  // Laying everything out again changes nothing: no change was missed.
  void expectSameAsFullLayout() {
    const std::vector<Resolved> before = resolved();
    ui->layout();
    const std::vector<Resolved> after = resolved();
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
      SCOPED_TRACE(before[i].name);
      EXPECT_NEAR(before[i].local.x, after[i].local.x, 1e-3f);
      EXPECT_NEAR(before[i].local.y, after[i].local.y, 1e-3f);
      EXPECT_NEAR(before[i].anchoredPosition.x, after[i].anchoredPosition.x, 1e-3f);
      EXPECT_NEAR(before[i].anchoredPosition.y, after[i].anchoredPosition.y, 1e-3f);
      EXPECT_EQ(before[i].rect, after[i].rect);
    }
  }

  GameObject* hud = nullptr;
  GameObject* ads = nullptr;
  GameObject* panel = nullptr;
  GameObject* box = nullptr;
  Image* fill = nullptr;
  Text* label = nullptr;
  std::uint64_t hudLayouts = 0;
  std::uint64_t adsLayouts = 0;
};

TEST_F(LayoutChanges, FramesWithNoChangeLayNothingOut) {
  for (int i = 0; i < 5; ++i) frame();
  // A press on an empty spot: the pointer needs nothing laid out either.
  world.input().pushPointer({PointerPhase::Down, {900, 20}});
  world.input().pushPointer({PointerPhase::Up, {900, 20}});
  frame();
  EXPECT_EQ(newHudLayouts(), 0u);
  EXPECT_EQ(newAdsLayouts(), 0u);
  EXPECT_FALSE(hud->getComponent<Canvas>()->needsLayout());
}

// A change that layout must see: the Hud is laid out once at the end of the frame, the Ads not
// at all, and the result is what a full layout gives.
struct Change {
  const char* name;
  std::function<void(LayoutChanges&)> make;
  // What the frame's layout must have done, when that can be seen (may be empty).
  std::function<void(LayoutChanges&)> check;
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

class LayoutChangesOfAKind : public LayoutChanges, public ::testing::WithParamInterface<Change> {};

TEST_P(LayoutChangesOfAKind, LaysOutItsCanvasOnceAndNoOther) {
  GetParam().make(*this);
  frame();
  EXPECT_EQ(newHudLayouts(), 1u);
  EXPECT_EQ(newAdsLayouts(), 0u);
  if (GetParam().check) GetParam().check(*this);
  expectSameAsFullLayout();
  settle();
  frame();
  EXPECT_EQ(newHudLayouts(), 0u) << "a laid-out canvas stays clean";
}

const Change kChanges[] = {
    {"a new parent",
     [](LayoutChanges& t) { t.fill->transform().setParent(&t.panel->transform(), false); },
     [](LayoutChanges& t) { EXPECT_EQ(t.fill->rectTransform()->rect().size(), glm::vec2(1000, 500)); }},
    {"an ancestor deactivated", [](LayoutChanges& t) { t.panel->setActive(false); }, {}},
    {"an element deactivated and activated again in the same frame",
     [](LayoutChanges& t) {
       t.box->setActive(false);
       t.box->setActive(true);
     },
     {}},
    {"a graphic disabled", [](LayoutChanges& t) { t.fill->setEnabled(false); }, {}},
    {"a text's content", [](LayoutChanges& t) { t.label->setText("现金 120"); }, {}},
    {"a text's font size", [](LayoutChanges& t) { t.label->setFontSize(60); }, {}},
    {"a picture's sprite", [](LayoutChanges& t) { t.fill->setSprite(std::make_shared<Sprite>()); }, {}},
    {"a picture's keep-aspect flag", [](LayoutChanges& t) { t.fill->setKeepAspect(true); }, {}},
    {"the scaler disabled",
     [](LayoutChanges& t) {
       auto* scaler = t.hud->getComponent<CanvasScaler>();
       scaler->setScaleFactor(2.0f);
       t.settle();
       scaler->setEnabled(false);
     },
     [](LayoutChanges& t) { EXPECT_FLOAT_EQ(t.hud->getComponent<Canvas>()->scaleFactor(), 1.0f); }},
    {"the canvas's Transform moved",
     [](LayoutChanges& t) { t.hud->transform().setPosition({10, 10, 0}); },
     [](LayoutChanges& t) { EXPECT_EQ(t.hud->transform().position(), glm::vec3(500, 250, 0)); }},
    {"an element added with its authored defaults",
     [](LayoutChanges& t) { t.world.createObject("Badge", t.panel).addComponent<RectTransform>(); },
     [](LayoutChanges& t) {
       // Its default anchors and pivot are the parent's middle.
       EXPECT_EQ(t.world.find("Badge")->transform().position(), glm::vec3(500, 250, 0));
     }},
    {"an element moved in from outside every canvas",
     [](LayoutChanges& t) {
       GameObject& loose = t.world.createObject("Loose");
       loose.addComponent<RectTransform>();
       t.settle();
       loose.transform().setParent(&t.box->transform(), false);
     },
     [](LayoutChanges& t) { EXPECT_EQ(t.world.find("Loose")->transform().position(), glm::vec3(500, 250, 0)); }},
};

INSTANTIATE_TEST_SUITE_P(Kinds, LayoutChangesOfAKind, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return testnames::fromText(info.param.name); });

TEST_F(LayoutChanges, AnElementMovedToAnotherCanvasLaysOutBoth) {
  fill->transform().setParent(&ads->transform(), false);
  frame();
  EXPECT_EQ(newHudLayouts(), 1u);
  EXPECT_EQ(newAdsLayouts(), 1u);
  EXPECT_EQ(fill->rectTransform()->rect().size(), glm::vec2(1000, 500));
}

TEST_F(LayoutChanges, RectTransformSettersResolveAtOnceAndLeaveTheCanvasClean) {
  RectTransform& rt = rectOf(*box);
  rt.setAnchors({0, 0}, {0.5f, 1});
  EXPECT_EQ(rt.rect().size(), glm::vec2(700, 600));
  rt.setSizeOffset({0, 0});
  EXPECT_EQ(rectOf(fill->gameObject()).rect().size(), glm::vec2(500, 500)) << "children follow at once";
  rt.setPivot({0, 0});
  rt.setAnchoredPosition({20, 30});
  EXPECT_EQ(box->transform().position(), glm::vec3(20, 30, 0));
  frame();
  EXPECT_EQ(newHudLayouts(), 0u);
  EXPECT_EQ(newAdsLayouts(), 0u);
  expectSameAsFullLayout();
}

TEST_F(LayoutChanges, AnElementsOwnPoseNeedsNoLayoutAndIsKept) {
  // Position, turn and size by the Transform, as tweens and clips do: what is drawn and hit
  // reads the Transform itself, and the move is part of anchoredPosition from then on.
  box->transform().setLocalPosition({100, 50, 0});
  box->transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
  box->transform().setLocalScale({2, 2, 1});
  frame();
  EXPECT_EQ(newHudLayouts(), 0u);
  EXPECT_EQ(rectOf(*box).anchoredPosition(), glm::vec2(100, 50));
  const Rect r = rectOf(*box).screenRect();  // 200 x 100, doubled and turned upright
  EXPECT_NEAR(r.x, 600 - 100, 1e-3f);
  EXPECT_NEAR(r.y, 300 - 200, 1e-3f);
  EXPECT_NEAR(r.width, 200, 1e-3f);
  EXPECT_NEAR(r.height, 400, 1e-3f);
  expectSameAsFullLayout();
  // A wider screen: it keeps its offset from the middle.
  setScreen(1200, 500);
  frame();
  EXPECT_EQ(box->transform().position(), glm::vec3(700, 300, 0));
}

TEST_F(LayoutChanges, ChangesUnderADeactivatedParentAreLaidOutToo) {
  GameObject& hidden = makeElement("Hidden", *hud, {{0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  hidden.setActive(false);
  frame();
  settle();
  // Moved into the hidden half: it is laid out there while hidden, and shows there when shown.
  fill->transform().setParent(&hidden.transform(), false);
  frame();
  EXPECT_EQ(newHudLayouts(), 1u);
  EXPECT_EQ(fill->rectTransform()->rect().size(), glm::vec2(500, 500));
  settle();
  label->transform().setParent(&hidden.transform(), false);
  label->setText("藏起来了");
  frame();
  EXPECT_EQ(newHudLayouts(), 1u);
  expectSameAsFullLayout();
  hidden.setActive(true);
  frame();
  const auto items = ui->drawList();
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(fill->rectTransform()->screenRect(), (Rect{0, 0, 500, 500}));
}

TEST_F(LayoutChanges, ANewScreenSizeLaysOutEveryCanvasOnce) {
  setScreen(800, 600);
  frame();
  EXPECT_EQ(newHudLayouts(), 1u);
  EXPECT_EQ(newAdsLayouts(), 1u);
  EXPECT_EQ(rectOf(*panel).rect().size(), glm::vec2(800, 600));
  EXPECT_EQ(rectOf(*world.find("Banner")).rect().size(), glm::vec2(800, 80));
}

TEST_F(LayoutChanges, ACanvasLoadedWithASceneIsLaidOutAndTheOthersAreNot) {
  SceneLoader loader(world);
  auto file = loader.parse(R"({"objects": [
    {"name": "Pause", "components": [{"type": "RectTransform"}, {"type": "Canvas", "fields": {"layerOrder": 3}},
                                     {"type": "CanvasScaler", "fields": {"scaleMode": "FixedPixelSize"}}],
     "children": [{"name": "Dim", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeOffset": [-40, -40]}},
        {"type": "Image"}]}]}]})",
                           "scenes/Pause.json");
  ASSERT_TRUE(file);
  ASSERT_TRUE(loader.instantiate(*file, world.createScene("Pause")));
  frame();
  EXPECT_EQ(rectOf(*world.find("Dim")).screenRect(), (Rect{20, 20, 960, 460}));
  EXPECT_EQ(world.find("Pause")->getComponent<Canvas>()->timesLaidOut(), 1u);
  EXPECT_EQ(newHudLayouts(), 0u);
  EXPECT_EQ(newAdsLayouts(), 0u);
}

TEST_F(LayoutChanges, AClipThatMovesAndSizesAnElementIsLaidOutAsItPlays) {
  std::string error;
  auto clip = parseAnimationClip(R"({"name": "pulse", "length": 1, "curves": [
      {"property": "anchoredPosition.x", "keys": [[0, 0], [1, 100]]},
      {"property": "sizeOffset.y", "keys": [[0, 100], [1, 300]]},
      {"property": "localScale.x", "keys": [[0, 1], [1, 2]]}]})",
                                 "anim/pulse.json", error);
  ASSERT_TRUE(clip) << error;
  auto& animation = box->addComponent<Animation>();
  animation.playOnStart = false;
  animation.addClip(clip);
  frame();
  settle();
  ASSERT_TRUE(animation.play("pulse"));
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(newAdsLayouts(), 0u);
  const float x = rectOf(*box).anchoredPosition().x;
  EXPECT_GT(x, 40.0f);
  EXPECT_LT(x, 60.0f);
  EXPECT_NEAR(rectOf(fill->gameObject()).rect().height, 100 + 2 * x, 1e-2f) << "its child follows its size";
  expectSameAsFullLayout();
}

}  // namespace
