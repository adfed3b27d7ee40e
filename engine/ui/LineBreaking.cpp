#include "engine/ui/LineBreaking.h"

#include <algorithm>
#include <string_view>

namespace engine {

namespace {

constexpr std::u32string_view kNoStart =
    U"，。、；：？！）」』】》〉〕］｝〗〙”’…‥・·～％‰℃ー々ぁぃぅぇぉっゃゅょァィゥェォッャュョ"
    U",.;:?!)]}%";
constexpr std::u32string_view kNoEnd = U"（「『【《〈〔［｛〖〘“‘([{$￥";

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Letters and digits of Latin script, which break only at spaces.
bool isWordChar(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
         (c >= 0xC0 && c <= 0x24F) || c == U'\'' || c == U'-';
}

bool isLatinLetter(char32_t c) {
  return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

bool isHyphen(char32_t c) { return c == U'-' || c == 0x2010; }

bool mayBreakBefore(std::span<const char32_t> text, std::size_t k) {
  const char32_t prev = text[k - 1];
  const char32_t cur = text[k];
  if (isSpace(cur)) return true;
  if (isLineStartForbidden(cur)) return false;
  if (isSpace(prev)) return true;
  // A hyphenated word may break after its hyphen ("colour-|blind"), not before it, and not in
  // front of a number ("-5") or after a lone leading hyphen ("-Day").
  if (isHyphen(prev) && k >= 2 && isWordChar(text[k - 2]) && !isHyphen(text[k - 2]) && isLatinLetter(cur))
    return true;
  if (isLineEndForbidden(prev)) return false;
  return !(isWordChar(prev) && isWordChar(cur));
}

int widthOf(std::span<const int> advance, std::size_t begin, std::size_t end) {
  int w = 0;
  for (std::size_t k = begin; k < end; ++k) w += advance[k];
  return w;
}

void pushLine(std::vector<TextLine>& lines, std::span<const char32_t> text, std::span<const int> advance,
              std::size_t begin, std::size_t end) {
  while (end > begin && isSpace(text[end - 1])) --end;
  lines.push_back({begin, end, widthOf(advance, begin, end)});
}

}  // namespace

bool isLineStartForbidden(char32_t c) { return kNoStart.find(c) != std::u32string_view::npos; }
bool isLineEndForbidden(char32_t c) { return kNoEnd.find(c) != std::u32string_view::npos; }

// Empty text still gives one empty line, and a trailing newline adds an empty last line.
std::vector<TextLine> breakLines(std::span<const char32_t> text, std::span<const int> advance, int wrapWidth) {
  std::vector<TextLine> lines;
  const std::size_t n = std::min(text.size(), advance.size());
  std::size_t begin = 0;
  int width = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (text[i] == U'\n') {
      pushLine(lines, text, advance, begin, i);
      begin = i + 1;
      width = 0;
      continue;
    }
    // A space may hang past the edge; the next glyph breaks there instead.
    if (wrapWidth > 0 && i > begin && !isSpace(text[i]) && width + advance[i] > wrapWidth) {
      // With "AB CD", advances of 10 and a wrap width of 40, D overflows at i = 4; cut backs up to
      // 3, the line becomes [0, 2) with width 20, and C starts the next one.
      std::size_t cut = i;
      while (cut > begin && !mayBreakBefore(text, cut)) --cut;
      if (cut == begin) cut = i;  // one unbreakable stretch wider than the line
      pushLine(lines, text, advance, begin, cut);
      begin = cut;
      while (begin < i && isSpace(text[begin])) ++begin;
      // The glyphs from the cut up to i move to the new line, so their width has to be counted
      // again.
      width = widthOf(advance, begin, i);
    }
    width += advance[i];
  }
  pushLine(lines, text, advance, begin, n);
  return lines;
}

std::vector<TextLine> breakBalancedLines(std::span<const char32_t> text, std::span<const int> advance,
                                         int wrapWidth) {
  std::vector<TextLine> lines = breakLines(text, advance, wrapWidth);
  if (wrapWidth <= 0 || lines.size() < 2) return lines;
  // The narrowest width that still needs no more lines; line counts only grow as it narrows.
  int lo = 1;
  // Starting at the widest glyph keeps every trial width large enough for any single glyph.
  for (std::size_t k = 0; k < std::min(text.size(), advance.size()); ++k) lo = std::max(lo, advance[k]);
  int hi = wrapWidth;
  if (lo >= hi) return lines;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    // Binary search: a width that needs no extra line becomes the new upper bound, otherwise the
    // search moves above it.
    if (breakLines(text, advance, mid).size() <= lines.size()) hi = mid;
    else lo = mid + 1;
  }
  std::vector<TextLine> balanced = breakLines(text, advance, hi);
  return balanced.size() == lines.size() ? balanced : lines;
}

}  // namespace engine
