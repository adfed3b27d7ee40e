// The desktop host's picture server and its sample advertisements, fetched with the engine's
// own downloads.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/net/NetSystem.h"
#include "engine/net/installNet.h"
#include "engine/net/TextureDownload.h"
#include "kit/host/HostSimulator.h"
#include "kit/host/HostSystem.h"
#include "kit/host/installHost.h"
#include "kit/host/PictureServer.h"
#include "tests/kit/host/TestReceiver.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class PictureServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.log().addSink(log);
    world.assets().setRoot(CITYDAYS_ASSET_DIR);
    engine::installNet(world);
  }
  // Fetches `url` through the engine; the error text, "" for a picture.
  std::string fetch(const std::string& url, std::shared_ptr<engine::TextureDownload>* out = nullptr) {
    auto op = engine::downloadTexture(world, url);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!op->isDone() && std::chrono::steady_clock::now() < until) world.step(kFrame);
    if (out) *out = op;
    return op->isDone() ? op->error() : "not done";
  }
  engine::World world;
  std::shared_ptr<engine::CaptureSink> log = std::make_shared<engine::CaptureSink>();
};

TEST_F(PictureServerTest, ServesThePngsOfItsFolderAndNothingElse) {
  std::string error;
  auto server = kit::PictureServer::start(std::string(CITYDAYS_ASSET_DIR) + "/host/pictures", error);
  ASSERT_NE(server, nullptr) << error;
  EXPECT_EQ(server->baseUrl().rfind("http://127.0.0.1:", 0), 0u);
  std::shared_ptr<engine::TextureDownload> op;
  EXPECT_EQ(fetch(server->baseUrl() + "/app_icon.png", &op), "");
  EXPECT_EQ(op->texture()->width(), 128);
  for (const char* path : {"/missing.png", "/..%2Fchannel.json", "/%2E%2E/privacy.txt", "/app_icon.png.bak", "/"})
    EXPECT_NE(fetch(server->baseUrl() + path), "") << path;
}

TEST(PictureServerNames, OnlyPlainPngNames) {
  EXPECT_TRUE(kit::PictureServer::isServableName("tile_1.png"));
  EXPECT_TRUE(kit::PictureServer::isServableName("A-b.png"));
  for (const char* bad : {"", ".png", "../x.png", "a/b.png", "a.PNG", "a.png.txt", "a b.png", "a\\b.png"})
    EXPECT_FALSE(kit::PictureServer::isServableName(bad)) << bad;
}

TEST(PictureServerStart, AMissingFolderIsRefused) {
  std::string error;
  EXPECT_EQ(kit::PictureServer::start("/no/such/folder", error), nullptr);
  EXPECT_NE(error.find("/no/such/folder"), std::string::npos);
}

TEST_F(PictureServerTest, TheSimulatorsSampleAdsPointAtItsServerAndTheirPicturesLoad) {
  auto& receiver = world.createObject("ClientIdeMessage").addComponent<hosttest::TestReceiver>();
  kit::HostSettings settings;
  settings.simulator.nativeAds = true;
  auto& host = kit::installHost(world, settings);
  ASSERT_TRUE(host.call("ADShowNative", "101").ok());
  world.step(kFrame);
  auto* simulator = host.simulator();
  ASSERT_NE(simulator->pictureServer(), nullptr) << "started by the first advertisement";
  int card = 0, icon = 0;
  for (const std::string& r : receiver.received) {
    const bool isCard = r.rfind("callNaviteData:", 0) == 0, isIcon = r.rfind("callIconNaviteData:", 0) == 0;
    if (!isCard && !isIcon) continue;
    (isCard ? card : icon)++;
    const auto data = nlohmann::json::parse(r.substr(r.find(':') + 1));
    EXPECT_EQ(r.find("{pictures}"), std::string::npos);
    for (const auto& url : data["adList"][0]["imgUrlList"]) {
      ASSERT_EQ(url.get<std::string>().rfind(simulator->pictureServer()->baseUrl() + "/", 0), 0u) << url;
      EXPECT_EQ(fetch(url.get<std::string>()), "") << url;
    }
  }
  EXPECT_EQ(card, 1);
  EXPECT_EQ(icon, 1);
}

TEST_F(PictureServerTest, TheSimulatorShowsItsNoticesForTwoSeconds) {
  auto& host = kit::installHost(world);
  world.step(kFrame);
  ASSERT_TRUE(host.call("ADShowTost", "你好").ok());
  const kit::HostToast& toast = host.simulator()->toast();
  EXPECT_TRUE(toast.shown());
  EXPECT_EQ(toast.text(), "你好");
  for (int i = 0; i < 110; ++i) world.step(kFrame);
  EXPECT_TRUE(toast.shown());
  for (int i = 0; i < 15; ++i) world.step(kFrame);
  EXPECT_FALSE(toast.shown());
}

}  // namespace
