#pragma once
// Every text the player sees, in every language of the game, and the player's choice of
// language. The table is GameTexts.cpp: one line per text, its key and a column per language.
//
// Scenes name a text by its key (a Text's "key", or a component field documented as holding
// one); code calls Text::setKey(key) or engine::localized(world, key). The table's test gathers
// the keys from the scenes and the code, so a text added without its line fails it.
#include <span>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace game {

struct GameText {
  const char* key;
  const char* zh;  // Chinese, the game's default
  const char* en;  // English
};

inline constexpr const char* kChinese = "zh";
inline constexpr const char* kEnglish = "en";

std::span<const GameText> gameTexts();
// The line of the key, or nullptr.
const GameText* findGameText(std::string_view key);

// Fills the world's text catalog with the table and has it show the stored language before
// each scene is built.
void installGameTexts(engine::World& world);

// The language stored under "language": "zh" (also when nothing or something unknown is
// stored) or "en".
std::string storedLanguage(engine::World& world);
// Stores the language and shows it at once on every text of the world. An unknown language
// is refused with an error line and changes nothing.
void chooseLanguage(engine::World& world, std::string_view language);

}  // namespace game
