// The native-advertisement views of the shipped scenes, fed by the desktop host's sample ads
// with their pictures from its loopback server, and pressed like a player.
#include <chrono>

#include "engine/ui/Image.h"
#include "game/channel/ADCanvasIconInfo.h"
#include "game/channel/ADCanvasInfo.h"
#include "game/core/GameConstants.h"
#include "kit/host/HostSimulator.h"
#include "kit/host/HostSystem.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario {
namespace {

// Drives the real pause menu of day one with native advertisements switched on, then checks two
// things: which scene objects are shown, and which commands the simulated host has recorded.
class NativeAdScene : public ScenarioTest {
 protected:
  void SetUp() override {
    // The base set-up has to run first, because simulator() goes through the world it creates.
    // Advertisements are switched on here, before any scene is loaded.
    ScenarioTest::SetUp();
    simulator().settings().nativeAds = true;
  }
  kit::HostSimulator& simulator() { return *world->system<kit::HostSystem>()->simulator(); }
  // Looks for an exact pair of method and argument anywhere in the recorded commands, so neither
  // their order nor repeats are checked.
  bool sent(const std::string& method, const std::string& argument) {
    for (const auto& c : simulator().commands())
      if (c.method == method && c.argument == argument) return true;
    return false;
  }
  bool picturesArrive() {
    // The limit is real time, since the pictures come over a loopback connection while step()
    // advances the game by a fixed frame. Both views must exist, so a scene holding them has to be
    // loaded first.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    auto* card = world->findObjectOfType<game::ADCanvasInfo>();
    auto* icon = world->findObjectOfType<game::ADCanvasIconInfo>();
    world->step(kFrame);
    while (card->downloadsRunning() + icon->downloadsRunning() > 0) {
      if (std::chrono::steady_clock::now() > until) return false;
      world->step(kFrame);
    }
    world->step(kFrame);
    return true;
  }
  bool hasPicture(std::string_view name) { return object(name).getComponent<engine::Image>()->sprite() != nullptr; }
  void pauseDayOne() {
    game::GameConstants::levelNo = 1;
    loadScene("GamePlay");
    stepSeconds(4.5f);
    clickOn("OkButton");
    clickOn("PauseButton");  // placement "101"
  }
};

TEST_F(NativeAdScene, ThePauseMenusAdvertisementsShowWithPicturesAndClose) {
  pauseDayOne();
  ASSERT_TRUE(picturesArrive());
  ASSERT_TRUE(object("NativeAd").activeInTree());
  EXPECT_TRUE(object("AdThreeGroup").activeInTree());
  EXPECT_TRUE(hasPicture("AdThreeImage1"));
  EXPECT_TRUE(hasPicture("AdThreeImage3"));
  EXPECT_TRUE(sent("reportAdShow", "desktop-native-101"));
  ASSERT_TRUE(object("Icon_miniAD").activeInTree());
  EXPECT_TRUE(hasPicture("Icon_miniAdImage"));
  EXPECT_TRUE(sent("icon_reportAdShow", "desktop-icon-101"));

  clickOn("AdBtn");
  EXPECT_TRUE(sent("startDownload", "desktop-native-101"));
  clickOn("AdCloseIcon");
  EXPECT_FALSE(object("NativeAd").activeInTree());
  EXPECT_TRUE(sent("reportAdclose", "desktop-native-101"));
  clickOn("Icon_miniAdCloseIcon");
  EXPECT_FALSE(object("Icon_NativeGroup").activeInTree());
  EXPECT_TRUE(sent("icon_reportAdclose", "desktop-icon-101"));
  // The pause menu under them works again.
  clickOn("ResumeButton");
  EXPECT_FALSE(object("PauseDialog").activeInTree());
  EXPECT_EQ(errorLines(), "");
}

TEST_F(NativeAdScene, LeavingTheSceneWhilePicturesLoadDropsThem) {
  pauseDayOne();
  // Without a download still running at this point, the scene change would have nothing to drop
  // and the checks below would prove nothing.
  ASSERT_GT(world->findObjectOfType<game::ADCanvasInfo>()->downloadsRunning(), 0u);
  loadScene("MainMenu");
  // Sixty frames are one game second in which a late picture could still turn up on the new
  // scene's card.
  for (int i = 0; i < 60; ++i) world->step(kFrame);
  EXPECT_FALSE(object("NativeAd").activeInTree()) << "the menu's own card is untouched";
  EXPECT_FALSE(hasPicture("AdThreeImage1"));
  EXPECT_EQ(errorLines(), "");
}

}  // namespace
}  // namespace scenario
