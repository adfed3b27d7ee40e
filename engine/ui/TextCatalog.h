#pragma once
// The player-visible texts of every language, by key, and the language shown.
//
// A Text with a key (Text::setKey, or "key" in a scene file) shows the entry of the language
// shown and follows a change of language at once. An entry missing in the language shown falls
// back to the default language (the first one added); a key missing from both shows the key
// itself and writes one error line naming it, so a forgotten entry is seen, never a crash.
// Entries may hold "{0}", "{1}"... which the key's arguments replace.
//
// Before each scene is built the catalog asks its language source (set by the game: the
// player's stored choice) which language to show.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/System.h"

namespace engine {

class World;

class TextCatalog : public System {
 public:
  explicit TextCatalog(World& world) : world_(world) {}

  // Adds or replaces one entry; the first language added is the default.
  void add(std::string_view language, std::string_view key, std::string_view text);
  bool has(std::string_view language, std::string_view key) const;
  // The entry itself, without fallback or arguments; nullptr when there is none.
  const std::string* entry(std::string_view language, std::string_view key) const;
  std::vector<std::string> languages() const;
  const std::string& defaultLanguage() const { return default_; }

  const std::string& language() const { return language_.empty() ? default_ : language_; }
  // Shows another language and sets every keyed Text of the world anew. A language without
  // entries is refused with an error line, and the one shown stays (false).
  bool setLanguage(std::string_view language);
  // Counts the changes of language, so a holder of a looked-up text knows when to look again.
  std::uint64_t revision() const { return revision_; }

  void setLanguageSource(std::function<std::string()> source) { source_ = std::move(source); }
  void sceneLoading(Scene&) override;

  // The entry of the language shown with "{n}" replaced by args[n].
  std::string text(std::string_view key, std::span<const std::string> args = {}) const;

 private:
  using Table = std::map<std::string, std::string, std::less<>>;
  World& world_;
  std::map<std::string, Table, std::less<>> tables_;
  std::string default_;
  std::string language_;
  std::uint64_t revision_ = 0;
  std::function<std::string()> source_;
  mutable std::set<std::string, std::less<>> reported_;
};

// "{0}", "{1}"... of `pattern` replaced by the arguments; other braces stay as they are.
std::string formatText(std::string_view pattern, std::span<const std::string> args);

// The catalog's text for the key in the language shown; the key itself when the world has no
// catalog.
std::string localized(World& world, std::string_view key, std::span<const std::string> args = {});

}  // namespace engine
