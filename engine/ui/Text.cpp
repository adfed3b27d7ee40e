/*
 * Holds a label's string, either set directly or looked up by key, and cuts it into coloured runs.
 * setText() and refreshKey() both end in text_, and mark the layout only when the string really
 * changes. runs() parses the tags afresh at each call, and plainText() is built on it, so both
 * agree on what counts as a tag.
 */
#include "engine/ui/Text.h"

#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextCatalog.h"

namespace engine {

void Text::describe(Describer& d) {
  Graphic::describe(d);
  d.field("text", text_);
  d.field("key", key_);
  d.field("args", args_);
  d.field("font", font_);
  d.field("fontSize", fontSize_);
  // The numbers must follow the order of the Alignment enum, since the alignment methods compute
  // column and row from them.
  d.enumField("alignment", alignment_,
              {{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3}, {"MiddleCenter", 4},
               {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}});
  d.field("richText", richText_);
}

void Text::setText(std::string text) {
  // The key goes even when the string is unchanged; otherwise the next refreshKey() would replace
  // the plain text.
  key_.clear();
  args_.clear();
  if (text == text_) return;
  text_ = std::move(text);
  markLayoutChanged(transform());
}

void Text::setKey(std::string key, std::vector<std::string> args) {
  key_ = std::move(key);
  args_ = std::move(args);
  refreshKey();
}

void Text::refreshKey() {
  if (key_.empty()) return;
  std::string shown = localized(world(), key_, args_);
  if (shown == text_) return;
  text_ = std::move(shown);
  markLayoutChanged(transform());
}

void Text::setFontSize(int size) {
  size = size > 0 ? size : 1;
  if (size == fontSize_) return;
  fontSize_ = size;
  markLayoutChanged(transform());
}

// Column is value % 3 and row is value / 3: LowerCenter is 7, so it gives 0.5 across and 1 - 2 *
// 0.5 = 0 up.
float Text::horizontalAlignment() const { return static_cast<float>(static_cast<int>(alignment_) % 3) * 0.5f; }
float Text::verticalAlignment() const { return 1.0f - static_cast<float>(static_cast<int>(alignment_) / 3) * 0.5f; }

namespace {

// Takes the part after "color=", with or without quotes. No result means the caller shows the tag
// as ordinary text. Names must match exactly, in lower case.
std::optional<Color> parseColour(std::string_view v) {
  if (!v.empty() && (v.front() == '"' || v.front() == '\'')) v = v.substr(1);
  if (!v.empty() && (v.back() == '"' || v.back() == '\'')) v.remove_suffix(1);
  if (!v.empty() && v.front() == '#') {
    v = v.substr(1);
    if (v.size() != 6 && v.size() != 8) return std::nullopt;
    // Alpha starts at 255 for the six-digit form: #ff8000 becomes 255, 128, 0, 255.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < v.size(); i += 2) {
      const std::string pair(v.substr(i, 2));
      char* end = nullptr;
      const long b = std::strtol(pair.c_str(), &end, 16);
      if (end != pair.c_str() + 2) return std::nullopt;
      bytes[i / 2] = static_cast<std::uint8_t>(b);
    }
    return Color::fromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
  }
  struct Named {
    std::string_view name;
    Color color;
  };
  static const Named kNames[] = {{"red", {1, 0, 0, 1}},   {"green", {0, 1, 0, 1}}, {"blue", {0, 0, 1, 1}},
                                 {"white", {1, 1, 1, 1}}, {"black", {0, 0, 0, 1}}, {"yellow", {1, 0.92f, 0.016f, 1}}};
  for (const auto& n : kNames)
    if (n.name == v) return n.color;
  return std::nullopt;
}

}  // namespace

std::vector<Text::Run> Text::runs() const {
  std::vector<Run> out;
  if (!richText_) {
    if (!text_.empty()) out.push_back({text_, color()});
    return out;
  }
  // The bottom entry is the label's own colour and is never popped, so a stray closing tag does no
  // harm to later text.
  std::vector<Color> stack{color()};
  std::string current;
  // Must run before the stack changes, because the pending text belongs to the colour still on
  // top. "a<color=red>b</color>c" gives three runs: a, red b, c.
  auto flush = [&] {
    if (!current.empty()) out.push_back({std::move(current), stack.back()});
    current.clear();
  };
  const std::string_view s = text_;
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '<') {
      const std::size_t close = s.find('>', i);
      if (close != std::string_view::npos) {
        const std::string_view tag = s.substr(i + 1, close - i - 1);
        if (tag.substr(0, 6) == "color=") {
          if (auto c = parseColour(tag.substr(6))) {
            flush();
            stack.push_back(*c);
            i = close + 1;
            continue;
          }
        } else if (tag == "/color") {
          flush();
          if (stack.size() > 1) stack.pop_back();
          i = close + 1;
          continue;
        } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") {
          // Dropped without a flush, so bold and italic tags do not split a run.
          i = close + 1;
          continue;
        }
      }
    }
    // An unknown or unclosed tag ends up here: only its '<' is copied, then scanning goes on right
    // behind it, so a real tag further along is still found.
    current.push_back(s[i]);
    ++i;
  }
  flush();
  return out;
}

std::string Text::plainText() const {
  std::string out;
  for (const Run& r : runs()) out += r.text;
  return out;
}

}  // namespace engine
