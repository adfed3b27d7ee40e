#pragma once
// Where a text's lines break, given each glyph's advance: at newlines, and where a line would
// grow past the wrap width. Breaks follow the usual rules for Chinese and for Latin words:
// closing punctuation ("。", "，", "！", "）", "」" ...) never starts a line and opening
// punctuation ("（", "「", "“" ...) never ends one, so the character before it goes along;
// a run of Latin letters and digits ("10", "OK") stays whole and breaks at spaces, and after
// the hyphen of a hyphenated word ("colour-|blind"); spaces at a break are dropped. Only a single unbreakable stretch wider than the wrap width is cut anyway.
//
// breakBalancedLines keeps the same number of lines but narrows the width until the lines are
// evenly filled, so a paragraph never ends on a lone "力。".
#include <cstddef>
#include <span>
#include <vector>

namespace engine {

struct TextLine {
  std::size_t begin = 0;  // first glyph of the line
  std::size_t end = 0;    // one past the last glyph (the newline or dropped spaces excluded)
  int width = 0;          // sum of the advances of [begin, end)
};

// True when the character may not begin a line (closing punctuation) / may not end one (opening).
bool isLineStartForbidden(char32_t c);
bool isLineEndForbidden(char32_t c);

// `text` and `advance` have one entry per glyph; a wrap width of 0 or less breaks at newlines only.
std::vector<TextLine> breakLines(std::span<const char32_t> text, std::span<const int> advance, int wrapWidth);
std::vector<TextLine> breakBalancedLines(std::span<const char32_t> text, std::span<const int> advance, int wrapWidth);

}  // namespace engine
