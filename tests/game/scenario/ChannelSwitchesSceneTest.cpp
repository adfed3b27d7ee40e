// The shipped main menu's two host-driven switches: the icon view follows the channel's
// advertisement-icon setting, and the mask goes on its first frame and when the host says so.
#include <string>

#include "engine/core/GameObject.h"
#include "kit/host/HostMessageQueue.h"
#include "kit/host/HostSimulator.h"
#include "kit/host/HostSystem.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario {
namespace {

// Checks when the menu's icon view and ad mask are shown, after the first frames of a scene and
// after host messages. The channel setting comes from the simulator's own configuration or from a
// data file chosen before the first load. Later changes go through fromHost, which speaks for the
// host in the middle of a scene. The icon tests load the menu twice, because the switch reads its
// setting only on its first frame.
class ChannelSwitchesScene : public ScenarioTest {
 protected:
  // Posting only queues the message; the frame stepped after it delivers it, so callers can check
  // the result at once.
  void fromHost(std::string method, std::string argument) {
    world->system<kit::HostSystem>()->post(kit::HostMessage{"ClientIdeMessage", std::move(method), std::move(argument)});
    world->step(kFrame);
  }
  bool iconViewShown() { return object("IconAdCanvas").activeInTree(); }
};

TEST_F(ChannelSwitchesScene, WhereTheChannelForbidsTheAdIconTheMenuShowsNoIconView) {
  // The desktop host's configuration forbids it.
  loadScene("MainMenu");
  stepSeconds(0.2f);
  EXPECT_FALSE(iconViewShown());
  // The second load gives the switch a new first frame, this time with the configuration already
  // received.
  loadScene("MainMenu");
  stepSeconds(0.2f);
  EXPECT_FALSE(iconViewShown());
  EXPECT_EQ(errorLines(), "");
}

TEST_F(ChannelSwitchesScene, WhereTheChannelAllowsItTheMenuShowsItAndAConfigurationArrivingLaterChangesNothing) {
  world->system<kit::HostSystem>()->simulator()->settings().channelFile =
      std::string(CITYDAYS_TEST_DATA_DIR) + "/data/channel_with_ad_icon.json";
  loadScene("MainMenu");
  stepSeconds(0.2f);  // the configuration has arrived
  loadScene("MainMenu");
  world->step(kFrame);
  EXPECT_TRUE(iconViewShown());
  fromHost("callChannel", R"({"showAdIcon":false})");
  stepSeconds(0.2f);
  EXPECT_TRUE(iconViewShown()) << "the switch reads the setting once, on its first frame";
  EXPECT_EQ(errorLines(), "");
}

TEST_F(ChannelSwitchesScene, TheDaysIconViewDoesNotAskTheAdIconSetting) {
  loadScene("GamePlay");
  world->step(kFrame);
  EXPECT_TRUE(iconViewShown()) << "only the menu's instance turns the switch on";
}

TEST_F(ChannelSwitchesScene, TheMaskGoesOnItsFirstFrameAndWheneverTheHostSaysAbMask) {
  loadScene("MainMenu");
  engine::GameObject& mask = object("AdMaskView");
  // No frame has been stepped since the load, so this still sees the mask as the scene file has
  // it.
  EXPECT_TRUE(mask.activeLocally()) << "authored shown";
  world->step(kFrame);
  EXPECT_FALSE(mask.activeInTree());
  // Shown again by hand, so that the message below, and not the first frame, is what hides it.
  mask.setActive(true);
  fromHost("abMask", "anything");
  EXPECT_FALSE(mask.activeInTree());
  EXPECT_EQ(errorLines(), "");
}

}  // namespace
}  // namespace scenario
