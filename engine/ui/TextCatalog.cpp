/*
 * Stores texts by language and key, and turns a key into the string to show. text() tries the
 * shown language, then the default, then the key itself, and passes what it found through
 * formatText(). setLanguage() pushes a change out to the keyed Texts, which come back through
 * localized() to look up their strings. sceneLoading() feeds it the language source's choice.
 */
#include "engine/ui/TextCatalog.h"

#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace engine {

void TextCatalog::add(std::string_view language, std::string_view key, std::string_view text) {
  // Fixed by the first call, so the order in which languages are added decides the fallback.
  if (default_.empty()) default_ = std::string(language);
  auto it = tables_.find(language);
  if (it == tables_.end()) it = tables_.emplace(std::string(language), Table{}).first;
  it->second.insert_or_assign(std::string(key), std::string(text));
}

const std::string* TextCatalog::entry(std::string_view language, std::string_view key) const {
  auto t = tables_.find(language);
  if (t == tables_.end()) return nullptr;
  auto e = t->second.find(key);
  return e == t->second.end() ? nullptr : &e->second;
}

bool TextCatalog::has(std::string_view language, std::string_view key) const {
  return entry(language, key) != nullptr;
}

std::vector<std::string> TextCatalog::languages() const {
  std::vector<std::string> out;
  for (const auto& [name, table] : tables_) out.push_back(name);
  return out;
}

bool TextCatalog::setLanguage(std::string_view language) {
  if (!tables_.contains(language)) {
    world_.log().error("texts: no texts in the language \"" + std::string(language) + "\"; showing \"" +
                       this->language() + "\"");
    return false;
  }
  // Choosing the language already shown succeeds without raising the revision or touching a Text.
  if (language == this->language()) return true;
  // Set before the refresh below, whose lookups read language().
  language_ = std::string(language);
  ++revision_;
  for (Text* t : world_.findObjectsOfType<Text>(true))
    if (!t->key().empty()) t->refreshKey();
  return true;
}

void TextCatalog::sceneLoading(Scene&) {
  if (!source_) return;
  const std::string wanted = source_();
  // An empty answer from the source keeps the current language.
  if (!wanted.empty() && wanted != language()) setLanguage(wanted);
}

std::string TextCatalog::text(std::string_view key, std::span<const std::string> args) const {
  const std::string* found = entry(language(), key);
  if (!found) found = entry(default_, key);
  if (!found) {
    // Each missing key is logged once, though a label may ask for it many times; reported_ is
    // mutable so this const lookup can record it.
    if (!reported_.contains(key)) {
      reported_.emplace(key);
      world_.log().error("texts: no text for the key \"" + std::string(key) + "\"");
    }
    return std::string(key);
  }
  return formatText(*found, args);
}

std::string formatText(std::string_view pattern, std::span<const std::string> args) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      std::size_t j = i + 1;
      std::size_t n = 0;
      while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && j - i < 4) n = n * 10 + (pattern[j++] - '0');
      // Needs one to three digits, a closing brace and an existing argument; "{}", or "{5}" with
      // two arguments, is copied as it stands.
      if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && n < args.size()) {
        out += args[n];
        // Resumes after the closing brace of the pattern, so braces inside an argument are not
        // expanded. "{0}/{1}" with 3 and 10 gives "3/10".
        i = j;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

std::string localized(World& world, std::string_view key, std::span<const std::string> args) {
  if (auto* catalog = world.system<TextCatalog>()) return catalog->text(key, args);
  return std::string(key);
}

}  // namespace engine
