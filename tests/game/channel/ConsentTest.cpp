// The privacy-consent screen and the privacy-text view, on small hand-built screens.
#include <string>

#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/installUi.h"
#include "game/channel/JPPDetails.h"
#include "game/channel/JPrivacyPolicy.h"
#include "game/channel/ScreenFit.h"
#include "game/core/PreferenceKeys.h"
#include "tests/game/channel/ChannelFixture.h"

namespace {

// A screen size with the canvas settings it should produce.
struct ShapeCase {
  const char* name;
  glm::ivec2 screen;
  float match;
  glm::vec2 reference;
};

// The portrait reference is 576 by 1024 with match 0; landscape swaps the two sides and uses match
// 1. A square screen counts as portrait.
const ShapeCase kShapes[] = {
    {"Portrait1080x1920", {1080, 1920}, 0.0f, {576.0f, 1024.0f}},
    {"Landscape1920x1080", {1920, 1080}, 1.0f, {1024.0f, 576.0f}},
    {"Square1000x1000", {1000, 1000}, 0.0f, {576.0f, 1024.0f}},
};

// Builds a canvas with a scaler, a child view and the policy component, wired by hand in place of
// a loaded scene. Time is not advanced here, so each test chooses what happens before the first
// step.
class ConsentScreenTest : public channel_test::ChannelFixture,
                          public ::testing::WithParamInterface<ShapeCase> {
 protected:
  void SetUp() override {
    ChannelFixture::SetUp();
    engine::installUi(world);
    makeReceiver();
    engine::GameObject& canvas = world.createObject("ConsentCanvas");
    scaler = &canvas.addComponent<engine::CanvasScaler>();
    view = &world.createObject("ConsentView", &canvas);
    policy = &canvas.addComponent<game::JPrivacyPolicy>();
    policy->view = view;
  }
  engine::CanvasScaler* scaler = nullptr;
  engine::GameObject* view = nullptr;
  game::JPrivacyPolicy* policy = nullptr;
};

TEST_P(ConsentScreenTest, FitsTheCanvasToTheScreensShapeAndAsksForConsent) {
  // The size is set before the first step because the fit is expected to be in place after that
  // single step.
  world.app().setScreenSize(GetParam().screen);
  world.step(1.0f / 60);
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), GetParam().match);
  EXPECT_EQ(scaler->referenceResolution(), GetParam().reference);
  EXPECT_TRUE(view->activeLocally()) << "a store without consent shows the consent view";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ConsentScreenTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// Landscape needs a width strictly greater than the height: 1001 by 1000 gives match 1, 1000 by
// 1001 gives match 0.
TEST(ScreenFit, OnePixelWiderThanHighIsLandscape) {
  EXPECT_FLOAT_EQ(game::screenFitFor({1001, 1000}).match, 1.0f);
  EXPECT_FLOAT_EQ(game::screenFitFor({1000, 1001}).match, 0.0f);
}

// Reuses the parameterised fixture with TEST_F, which supplies no parameter. Neither SetUp may
// therefore call GetParam.
class ConsentButtonsTest : public ConsentScreenTest {
 protected:
  void SetUp() override {
    ConsentScreenTest::SetUp();
    scenes = &world.addSystem<engine::SceneManager>(world);
    // Gives the buttons a list of two scenes, so there is one after the first.
    scenes->setBuildList(engine::BuildList({"Startup", "Next"}));
  }
  engine::SceneManager* scenes = nullptr;
};

// The stored text and hasAgreed are checked together, since both depend on the same key in the
// world's preferences.
TEST_F(ConsentButtonsTest, AgreeingStoresTheConsent) {
  world.step(1.0f / 60);
  policy->onEnter();
  EXPECT_EQ(world.prefs().getString(game::prefkeys::kPrivacyAgreed), "Agreed");
  EXPECT_TRUE(game::JPrivacyPolicy::hasAgreed(world));
}

// Consent is written by onEnter, not by openGame, so entering this way must leave the key absent
// and not merely empty.
TEST_F(ConsentButtonsTest, EnteringWithoutAgreeingStoresNothing) {
  world.step(1.0f / 60);
  policy->openGame();
  EXPECT_FALSE(world.prefs().hasKey(game::prefkeys::kPrivacyAgreed));
}

TEST_F(ConsentButtonsTest, PolicyPageAndLeaveOnlySendTheirCommands) {
  world.step(1.0f / 60);
  policy->showPP();
  policy->onExit();
  // The policy page uses "YinSiZhengCe", a different command from the "YinSiZhengCeVal" that
  // fetches the text for the in-game view.
  EXPECT_TRUE(sent("YinSiZhengCe", ""));
  EXPECT_TRUE(sent("ADShowQuit", ""));
  EXPECT_FALSE(world.prefs().hasKey(game::prefkeys::kPrivacyAgreed));
  EXPECT_TRUE(view->activeLocally());
}

// Sets up a hidden view that holds a scroll area and a text. Each starting value differs from what
// an answer should produce, so a change can be seen.
class PrivacyTextTest : public channel_test::ChannelFixture {
 protected:
  void SetUp() override {
    ChannelFixture::SetUp();
    engine::installUi(world);
    receiver = &makeReceiver();
    engine::GameObject& root = world.createObject("PrivacyText");
    details = &root.addComponent<game::JPPDetails>();
    view = &world.createObject("PrivacyTextView", &root);
    view->setActive(false);
    engine::GameObject& scrollObject = world.createObject("Scroll", view);
    scrollObject.addComponent<engine::RectTransform>().setSizeOffset({100.0f, 100.0f});
    scroll = &scrollObject.addComponent<engine::ScrollRect>();
    engine::GameObject& textObject = world.createObject("PolicyText", &scrollObject);
    auto& textRect = textObject.addComponent<engine::RectTransform>();
    // The content is 400 high against 100 for the scroll area, which leaves a real distance to
    // scroll.
    textRect.setSizeOffset({100.0f, 400.0f});
    text = &textObject.addComponent<engine::Text>();
    scroll->content = &textRect;
    // Starts at the bottom, position 0, so that the later value of 1 proves the answer moved the
    // view to the top.
    scroll->setVerticalNormalizedPosition(0.0f);
    text->setText("earlier text");
    details->contetText = text;
    details->View = view;
    details->scrollView = scroll;
  }
  game::ClientIdeMessage* receiver = nullptr;
  game::JPPDetails* details = nullptr;
  engine::GameObject* view = nullptr;
  engine::ScrollRect* scroll = nullptr;
  engine::Text* text = nullptr;
};

// Follows the whole round trip: show only sends the request, and the receiver's callYSVal then
// fills the text, scrolls up and opens the view.
TEST_F(PrivacyTextTest, ShowAsksTheHostAndTheAnswerOpensTheView) {
  details->show();
  EXPECT_TRUE(sent("YinSiZhengCeVal", ""));
  EXPECT_FALSE(view->activeLocally()) << "nothing opens before the host answers";
  receiver->callYSVal("隐私政策全文");
  EXPECT_EQ(text->text(), "隐私政策全文");
  EXPECT_TRUE(view->activeLocally());
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
  details->hide();
  EXPECT_FALSE(view->activeLocally());
}

// The answer "-1" is not shown as text: the view opens and keeps its earlier content.
TEST_F(PrivacyTextTest, MinusOneOpensTheViewWithWhatItHeld) {
  details->show();
  receiver->callYSVal("-1");
  EXPECT_EQ(text->text(), "earlier text");
  EXPECT_TRUE(view->activeLocally());
}

// The callback sits in the receiver and so outlives the destroyed component. An answer arriving
// then must not touch the dead objects, yet it still empties the slot.
TEST_F(PrivacyTextTest, AnAnswerAfterTheViewIsGoneIsDropped) {
  details->show();
  world.destroyImmediate(details->gameObject());
  receiver->callYSVal("text");
  EXPECT_FALSE(receiver->ActionString) << "the answer consumed the request";
}

}  // namespace
