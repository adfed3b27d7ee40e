/*
 * Gives each test a world with both advertisement views wired to hand-made UI objects. The picture
 * server is started once per test suite, while SetUp rebuilds the world's systems, the receiver
 * and both views for each test and then runs one frame. A test builds its data with ad() and
 * picture(), shows it on a view, and calls downloadsEnd() before looking at sprites. What the
 * views told the host is read back from the host's recorded calls.
 */
#pragma once
// The two native-advertisement views built by hand (every part a plain UI object), a recording
// host, and the desktop host's sample pictures served on the loopback interface.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/NetSystem.h"
#include "engine/net/installNet.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VideoPlayer.h"
#include "engine/ui/installUi.h"
#include "game/channel/ADCanvasIconInfo.h"
#include "game/channel/ADCanvasInfo.h"
#include "game/channel/JCLNaviteAdData.h"
#include "kit/host/PictureServer.h"
#include "tests/game/channel/ChannelFixture.h"

namespace channel_test {

// The card and the icon view share one world and one host record, so a test of one can also check
// that the other sent nothing.
class NativeAdFixture : public ChannelFixture {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    // release() hands the server to the static pointer, and TearDownTestSuite deletes it. On
    // failure the pointer is null and the message is in error.
    pictures_ = kit::PictureServer::start(std::string(CITYDAYS_ASSET_DIR) + "/host/pictures", error).release();
    ASSERT_NE(pictures_, nullptr) << error;
  }
  static void TearDownTestSuite() {
    delete pictures_;
    // The pointer is a single variable shared by all suites derived from this fixture, so it is
    // cleared before the next suite starts its own server.
    pictures_ = nullptr;
  }

  void SetUp() override {
    ChannelFixture::SetUp();
    engine::installUi(world);
    engine::installNet(world);
    receiver = &makeReceiver();
    buildCard();
    buildIcon();
    // One frame runs before the test body, so the views have been through a step before any data
    // reaches them.
    world.step(kFrame);
  }

  // Takes the name without its extension: "tile_1" becomes the base address plus "/tile_1.png".
  // The file is not checked, so an unknown name gives an address the server answers with 404.
  static std::string picture(const std::string& name) { return pictures_->baseUrl() + "/" + name + ".png"; }

  // Builds a successful answer with one item and every click switch left at its default. Tests
  // change single fields afterwards to reach the other branches.
  static game::JCLNaviteAdData ad(int creativeType, std::vector<std::string> urls, const std::string& id = "ad-1") {
    game::JCLNaviteAdData data;
    data.code = 200;
    game::JCLNaviteAdItem item;
    item.adId = id;
    item.title = "标题";
    item.source = "来源";
    item.clickBtnTxt = "查看";
    item.creativeType = creativeType;
    item.imgUrlList = std::move(urls);
    data.adList.push_back(item);
    // Four different values, so swapping width with height or x with y would show up in the
    // expectations.
    data.config.closeBtnWidth = 70;
    data.config.closeBtnHeight = 50;
    data.config.closePosX = 4;
    data.config.closePosY = 6;
    return data;
  }

  // Steps frames until no view has a download running (at most a few seconds of wall time).
  bool downloadsEnd() {
    // The limit is ten seconds of real time, because downloads go over a socket and a count of
    // simulated frames says nothing about their progress. The steady clock is unaffected by
    // changes to the system time.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits for both views together, so a test need not say which one is loading.
    while (card->downloadsRunning() + icon->downloadsRunning() > 0) {
      if (std::chrono::steady_clock::now() > until) return false;
      world.step(kFrame);
    }
    // Runs even when nothing was downloading, so a true result always has at least one frame
    // behind it.
    world.step(kFrame);
    return true;
  }

  int sentCount(const std::string& method) const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise. Arguments are ignored, so reports for
    // different advertisements count together.
    for (const auto& c : host->calls) n += c.method == method;
    return n;
  }
  static bool hasPicture(const engine::Image* image) { return image && image->sprite() != nullptr; }
  // Requires an image that has a sprite; check hasPicture first, as this one does not test for
  // null.
  static glm::vec2 pictureSize(const engine::Image* image) {
    return {image->sprite()->rect().width, image->sprite()->rect().height};
  }

  static constexpr float kFrame = 1.0f / 60;
  // The world owns everything these point to; the pointers are set again for each test.
  game::ClientIdeMessage* receiver = nullptr;
  game::ADCanvasInfo* card = nullptr;
  game::ADCanvasIconInfo* icon = nullptr;
  engine::CanvasScaler* cardScaler = nullptr;

 private:
  // Every part gets a RectTransform here, which is why the build functions can fetch one later
  // without checking for null. The 100 by 100 size is replaced where a test depends on it.
  engine::GameObject& ui(const std::string& name, engine::GameObject* parent, glm::vec2 size = {100, 100}) {
    engine::GameObject& o = world.createObject(name, parent);
    auto& rect = o.addComponent<engine::RectTransform>();
    rect.setSizeOffset(size);
    return o;
  }
  engine::Image* imageOn(const std::string& name, engine::GameObject* parent) {
    return &ui(name, parent).addComponent<engine::Image>();
  }
  engine::Text* textOn(const std::string& name, engine::GameObject* parent) {
    return &ui(name, parent).addComponent<engine::Text>();
  }
  engine::GameObject* group(const std::string& name, engine::GameObject* parent) {
    engine::GameObject& g = ui(name, parent);
    // Groups start hidden, so a test that finds one active knows that the view switched it on.
    g.setActive(false);
    return &g;
  }

  void buildCard() {
    engine::GameObject& canvas = world.createObject("NativeAdCanvas");
    canvas.addComponent<engine::Canvas>();
    cardScaler = &canvas.addComponent<engine::CanvasScaler>();
    card = &canvas.addComponent<game::ADCanvasInfo>();
    engine::GameObject* root = group("NativeAd", &canvas);
    card->NativeAd = root;
    card->AdImageGroup = group("AdImageGroup", root);
    card->AdImage = imageOn("AdImage", card->AdImageGroup.get());
    card->AdTextGroup = &ui("AdTextGroup", root);
    card->AdSmallGroup = group("AdSmallGroup", root);
    card->AdSmallImage = imageOn("AdSmallImage", card->AdSmallGroup.get());
    card->AdThreeGroup = group("AdThreeGroup", root);
    // The group carries an Image of its own besides its three children, because the view puts a
    // picture on the group as well.
    card->AdThreeGroup->addComponent<engine::Image>();
    for (int i = 0; i < 3; ++i)
      card->AdThreeImages.push_back(imageOn("AdThreeImage" + std::to_string(i), card->AdThreeGroup.get()));
    card->AdVideoGroup = group("AdVideoGroup", root);
    card->Advideo = imageOn("Advideo", card->AdVideoGroup.get());
    // The player sits on the same object as the still image, where the test of Func() looks for
    // it.
    card->Advideo->gameObject().addComponent<engine::VideoPlayer>();
    engine::GameObject& close = ui("AdCloseBtn", root);
    // The view tints this image, and the close button test reads its colour back.
    close.addComponent<engine::Image>();
    card->AdCloseBtn = close.getComponent<engine::RectTransform>();
    card->AdCloseIcon = &ui("AdCloseIcon", &close);
    card->AdBtn = &ui("AdBtn", root);
    card->AdBtnText = textOn("AdBtnText", card->AdBtn.get());
    card->AdSourceText = textOn("AdSourceText", card->AdTextGroup.get());
    card->AdTitle = textOn("AdTitle", card->AdTextGroup.get());
  }

  void buildIcon() {
    engine::GameObject& canvas = world.createObject("IconAdCanvas");
    canvas.addComponent<engine::Canvas>();
    canvas.addComponent<engine::CanvasScaler>();
    icon = &canvas.addComponent<game::ADCanvasIconInfo>();
    engine::GameObject* root = group("Icon_NativeGroup", &canvas);
    icon->Icon_NativeGroup = root;
    engine::GameObject* mini = group("Icon_miniAD", root);
    mini->getComponent<engine::RectTransform>()->setSizeOffset({170, 170});
    icon->Icon_miniAD = mini->getComponent<engine::RectTransform>();
    icon->Icon_miniAdImage = imageOn("Icon_miniAdImage", mini);
    engine::GameObject& miniClose = ui("Icon_miniAdCloseBtn", mini);
    miniClose.addComponent<engine::Image>();
    icon->Icon_miniAdCloseBtn = miniClose.getComponent<engine::RectTransform>();
    icon->Icon_miniAdCloseIcon = &ui("Icon_miniAdCloseIcon", &miniClose);
    engine::GameObject* cardRoot = group("Icon_NativeAd", root);
    // The placement tests count on this size: half of it, 100 by 50, is added to the offsets from
    // a screen edge.
    cardRoot->getComponent<engine::RectTransform>()->setSizeOffset({200, 100});
    icon->Icon_NativeAd = cardRoot->getComponent<engine::RectTransform>();
    icon->Icon_AdImageGroup = group("Icon_AdImageGroup", cardRoot);
    icon->Icon_AdImage = imageOn("Icon_AdImage", icon->Icon_AdImageGroup.get());
    icon->Icon_AdTextGroup = &ui("Icon_AdTextGroup", cardRoot);
    icon->Icon_AdSmallGroup = group("Icon_AdSmallGroup", cardRoot);
    icon->Icon_AdSmallImage = imageOn("Icon_AdSmallImage", icon->Icon_AdSmallGroup.get());
    icon->Icon_AdThreeGroup = group("Icon_AdThreeGroup", cardRoot);
    // Two images are enough to show that the icon view fills the first and leaves the second
    // empty.
    for (int i = 0; i < 2; ++i)
      icon->Icon_AdThreeImages.push_back(imageOn("Icon_AdThreeImage" + std::to_string(i), icon->Icon_AdThreeGroup.get()));
    icon->Icon_AdVideoGroup = group("Icon_AdVideoGroup", cardRoot);
    icon->Icon_Advideo = imageOn("Icon_Advideo", icon->Icon_AdVideoGroup.get());
    engine::GameObject& close = ui("Icon_AdCloseBtn", cardRoot);
    close.addComponent<engine::Image>();
    icon->Icon_AdCloseBtn = close.getComponent<engine::RectTransform>();
    icon->Icon_AdCloseIcon = &ui("Icon_AdCloseIcon", &close);
    // Here the source and title hang directly on the card root, not inside the text group as in
    // the card view.
    icon->Icon_AdSourceText = textOn("Icon_AdSourceText", cardRoot);
    icon->Icon_AdTitle = textOn("Icon_AdTitle", cardRoot);
  }

  static inline kit::PictureServer* pictures_ = nullptr;
};

}  // namespace channel_test
