/*
 * Wires a settings script to a music source, a dialog, a background and a slider, then calls its
 * handlers directly. The results are read from those objects, from the logged commands and from
 * the audio system's listener volume. The last test uses a world of its own, without the fixture,
 * to see the volume a new application begins with.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Scrollbar.h"
#include "game/frontend/SettingScript.h"
#include "tests/game/frontend/MenuFixture.h"

namespace {

class SettingScriptTest : public menutest::MenuFixture {
 protected:
  // Runs before each test, so the dialog is hidden again every time. The background pointer is
  // inherited from MenuFixture, and buildMenu() would overwrite it.
  void SetUp() override {
    music = &object("MenuMusic").addComponent<engine::AudioSource>();
    dialog = &object("SettingDialog", false);
    background = &object("MM_BG");
    slider = &object("Slider").addComponent<engine::Scrollbar>();
    settings = &object("Settings").addComponent<game::SettingScript>();
    settings->MM_Music = *music;
    settings->MM_BG = *background;
    settings->setting_Dialog = *dialog;
    settings->_scrollBar = *slider;
  }
  float masterVolume() { return world.system<engine::AudioSystem>()->listenerVolume(); }

  engine::AudioSource* music = nullptr;
  engine::GameObject* dialog = nullptr;
  engine::Scrollbar* slider = nullptr;
  game::SettingScript* settings = nullptr;
};

TEST_F(SettingScriptTest, OpeningSendsThePlainThenTheTestCommandAndSwapsTheBackground) {
  settings->SettingButton_OnClick();
  const std::size_t plain = lineIndex("Cell: ADShowNative , parame: 101 ");
  const std::size_t test = lineIndex("Cell: TestADShowNative , parame: 101 ");
  EXPECT_LT(plain, test);
  // A missing line would give the line count itself, so this proves that the second command was
  // logged.
  EXPECT_LT(test, log->lines().size());
  EXPECT_TRUE(dialog->activeLocally());
  EXPECT_FALSE(background->activeLocally());
  settings->CloseSettingButton_OnClick();
  EXPECT_FALSE(dialog->activeLocally());
  EXPECT_TRUE(background->activeLocally());
}

TEST_F(SettingScriptTest, TheSliderAtAQuarterSetsTheMasterVolumeForEveryScene) {
  slider->setValue(0.25f);
  settings->SoundChange();
  EXPECT_FLOAT_EQ(settings->audioValue, 0.25f);
  EXPECT_FLOAT_EQ(masterVolume(), 0.25f);
  // The volume is held by the audio system and not by a scene, so it has to outlast the change.
  // The ASSERT makes sure that a change really took place.
  scenes().loadScene("GamePlay");
  step(2);
  ASSERT_EQ(world.activeScene()->name, "GamePlay");
  EXPECT_FLOAT_EQ(masterVolume(), 0.25f);
}

TEST_F(SettingScriptTest, TheMusicSwitchPressedTwiceLeavesTheMusicOn) {
  settings->MusicChange();
  EXPECT_TRUE(music->mute());
  settings->MusicChange();
  EXPECT_FALSE(music->mute());
}

TEST_F(SettingScriptTest, ThePrivacyPolicyGoesToTheHost) {
  settings->PrivacyPolicy();
  EXPECT_EQ(commandCount("YinSiZhengCe", ""), 1u);
}

TEST(SettingScriptRestart, ANewApplicationStartsAtFullVolume) {
  engine::World world;
  engine::installEngineSystems(world);
  EXPECT_FLOAT_EQ(world.system<engine::AudioSystem>()->listenerVolume(), 1.0f);
}

}  // namespace
