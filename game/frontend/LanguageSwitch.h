#pragma once
// The 中文 / English switch of the settings and of the consent screen: a press shows the game in
// that language at once and stores the choice ("language"), so it is kept across restarts. The
// button of the language shown is marked with `selectedColour`.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace game {

class LanguageSwitch : public engine::Behaviour {
 public:
  void describe(engine::Describer& d) override;
  void onEnable() override;

  // Bound to the two buttons.
  void Chinese_OnClick();
  void English_OnClick();

  // Scene values: the buttons' backgrounds and their two looks.
  engine::Ref<engine::Image> chineseButton;
  engine::Ref<engine::Image> englishButton;
  engine::Color selectedColour = engine::Color::fromBytes(0x4c, 0xaf, 0x50);
  engine::Color idleColour = engine::Color::fromBytes(0xd9, 0xcf, 0xbf);

 private:
  void choose(const char* language);
  void mark();
};

}  // namespace game
