#include "engine/services/JsonInput.h"

#include <cmath>
#include <limits>

#include "engine/services/Log.h"

namespace engine {

// Brackets are counted, not matched: [{"a":"]"}] gives 2, the quoted bracket being skipped.
std::size_t jsonNestingDepth(std::string_view text) {
  std::size_t depth = 0, deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;  // the escaped character cannot end the string
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // The depth > 0 test keeps a stray closer from wrapping the unsigned count to a huge value.
      --depth;
    }
  }
  return deepest;
}

bool parseJsonInput(std::string_view text, nlohmann::json& out, std::string& error, std::size_t maxDepth) {
  out = nullptr;
  if (const std::size_t depth = jsonNestingDepth(text); depth > maxDepth) {
    error = "nested " + std::to_string(depth) + " levels deep, more than the " + std::to_string(maxDepth) + " allowed";
    return false;
  }
  try {
    out = nlohmann::json::parse(text.begin(), text.end());
    return true;
  } catch (const nlohmann::json::parse_error& e) {
    // The library's message ends with the token it last read, which may be most of the text.
    std::string what = e.what();
    if (auto cut = what.find("; last read:"); cut != std::string::npos) what.erase(cut);
    if (what.rfind("[json.exception.", 0) == 0 && what.find("] ") != std::string::npos) what.erase(0, what.find("] ") + 2);
    error = "not valid JSON at byte " + std::to_string(e.byte) + ": " + escapeForDisplay(what.substr(0, 200));
    out = nullptr;
    return false;
  } catch (const nlohmann::json::exception& e) {
    // A number beyond a double (1e400) parses as a token and then overflows; the library names
    // the token, which may be megabytes of digits, so only a bounded quote of it is kept.
    out = nullptr;
    const std::string what = e.what();
    const auto open = what.find('\'');
    const auto close = what.rfind('\'');
    if (e.id == 406 && open != std::string::npos && close > open) {
      error = "not valid JSON: the number " + quoteInput(std::string_view(what).substr(open + 1, close - open - 1), 40) +
              " is too large for a double";
    } else {
      error = "not valid JSON: " + escapeForDisplay(what.substr(0, 200));
    }
    return false;
  }
}

bool jsonFloat(const nlohmann::json& value, float& out) {
  if (!value.is_number()) return false;
  const double wide = value.get<double>();
  if (!std::isfinite(wide) || std::fabs(wide) > static_cast<double>(std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(wide);
  return true;
}

std::string quoteInput(std::string_view raw, std::size_t limit) {
  std::string out = "\"";
  std::size_t i = 0;
  while (i < raw.size() && i < limit) {
    std::string piece;
    const std::size_t length = appendEscapedChar(raw, i, piece);
    // With a limit of 80, a three-byte character at 79 would end at 82, so the quote stops at 79
    // bytes; i stays short of the end, which adds the size note.
    if (i + length > limit) break;  // never split a character
    out += piece;
    i += length;
  }
  out += '"';
  if (i < raw.size()) out += "... (" + std::to_string(raw.size()) + " bytes)";
  return out;
}

std::string describeJsonValue(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::array:
      return "an array of " + std::to_string(value.size()) + (value.size() == 1 ? " item" : " items");
    case nlohmann::json::value_t::object:
      return "an object of " + std::to_string(value.size()) + (value.size() == 1 ? " key" : " keys");
    case nlohmann::json::value_t::string:
      return quoteInput(value.get_ref<const std::string&>());
    case nlohmann::json::value_t::binary:
      return "binary data";
    case nlohmann::json::value_t::discarded:
      return "nothing";
    default:
      return value.dump();  // null, a boolean or a number: a few bytes
  }
}

}  // namespace engine
