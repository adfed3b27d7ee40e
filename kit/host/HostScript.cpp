/*
 * Turns script text into timed messages by cutting words off the left of each line, so that what
 * remains is the argument. A bad line is reported and parsing goes on with the next; the sort
 * comes last, over the entries that passed.
 */
#include "kit/host/HostScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kit {

namespace {

// Splits off the next space-delimited word; `rest` loses it and the one space after it.
std::string_view nextWord(std::string_view& rest) {
  // Without a space the whole text is the word and `rest` becomes empty. Two spaces in a row yield
  // an empty word, so fields must be separated by exactly one.
  const std::size_t end = rest.find(' ');
  std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  return word;
}

}  // namespace

std::vector<HostScriptEntry> parseHostScript(std::string_view text, std::string_view sourceName,
                                             std::vector<std::string>& errors) {
  std::vector<HostScriptEntry> out;
  int lineNo = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') continue;
    line.remove_prefix(first);
    auto bad = [&](const std::string& why) {
      errors.push_back(std::string(sourceName) + ":" + std::to_string(lineNo) + ": " + why);
    };
    std::string_view rest = line;
    const std::string_view seconds = nextWord(rest);
    double at = 0.0;
    auto [p, ec] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), at);
    // from_chars stops at the first character it cannot use, so "1.5s" is caught by the end check;
    // it also parses "inf" and "nan", which isfinite() turns away.
    if (ec != std::errc{} || p != seconds.data() + seconds.size() || !std::isfinite(at) || at < 0.0) {
      bad("'" + std::string(seconds) + "' is not a time in seconds");
      continue;
    }
    const std::string_view object = nextWord(rest);
    const std::string_view method = nextWord(rest);
    if (object.empty() || method.empty()) {
      bad("expected <seconds> <object> <method> <argument>");
      continue;
    }
    out.push_back({at, HostMessage{std::string(object), std::string(method), std::string(rest)}});
  }
  // Stable, so messages with equal times keep their file order.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
  return out;
}

}  // namespace kit
