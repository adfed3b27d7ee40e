/*
 * Passes a button press on to chooseLanguage, then recolours both buttons from the language the
 * text catalog reports, so the highlight follows the catalog and not the button pressed.
 */
#include "game/frontend/LanguageSwitch.h"

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextCatalog.h"
#include "game/core/GameTexts.h"

namespace game {

void LanguageSwitch::describe(engine::Describer& d) {
  d.field("chineseButton", chineseButton, engine::kRequired);
  d.field("englishButton", englishButton, engine::kRequired);
  d.field("selectedColour", selectedColour);
  d.field("idleColour", idleColour);
  d.op("Chinese_OnClick", &LanguageSwitch::Chinese_OnClick);
  d.op("English_OnClick", &LanguageSwitch::English_OnClick);
}

// Refreshed at each enabling, as the language may have changed while this was hidden.
void LanguageSwitch::onEnable() { mark(); }

void LanguageSwitch::Chinese_OnClick() { choose(kChinese); }
void LanguageSwitch::English_OnClick() { choose(kEnglish); }

void LanguageSwitch::choose(const char* language) {
  chooseLanguage(world(), language);
  mark();
}

void LanguageSwitch::mark() {
  auto* catalog = world().system<engine::TextCatalog>();
  // With no catalog, or any language other than kEnglish, the Chinese button is marked.
  const bool english = catalog && catalog->language() == kEnglish;
  chineseButton->setColor(english ? idleColour : selectedColour);
  englishButton->setColor(english ? selectedColour : idleColour);
}

}  // namespace game
