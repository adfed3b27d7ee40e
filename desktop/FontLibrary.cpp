/*
 * Finds a font file for Chinese text, keeps one face of it open, and turns coloured UTF-8 runs
 * into an RGBA picture. render() splits the runs into glyphs, measures each, has the lines broken
 * from those widths, then draws every line in stretches of one colour. Everything goes through
 * font(), which opens the face on first use and changes its size on demand.
 */
#include "desktop/FontLibrary.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include "engine/services/Log.h"
#include "engine/ui/LineBreaking.h"

namespace desktop {

namespace {

constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Splits UTF-8 into code points, keeping each one's bytes.
struct Glyph {
  std::string bytes;
  Uint32 codepoint;
  engine::Color color;
};

// Flattens all runs into one list, so line breaking sees the text as a whole while each glyph
// still carries its run's colour.
std::vector<Glyph> splitGlyphs(const std::vector<TextRun>& runs) {
  std::vector<Glyph> out;
  for (const TextRun& run : runs) {
    const std::string& s = run.text;
    for (std::size_t i = 0; i < s.size();) {
      const auto c = static_cast<unsigned char>(s[i]);
      // The lead byte's high bits give the sequence length. For the bytes C3 A9, C3 >> 5 is 6, so
      // n is 2; the lead keeps 0x03, and (0x03 << 6) | 0x29 gives code point 0xE9.
      std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 1;
      // A sequence cut off by the end of its run is taken one byte at a time, so the reads below
      // stay inside the string.
      if (i + n > s.size()) n = 1;
      Uint32 cp = n == 1 ? c : n == 2 ? (c & 0x1f) : n == 3 ? (c & 0x0f) : (c & 0x07);
      for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
      if (n == 1 && c >= 0x80) cp = 0xfffd;  // a stray byte: draw a replacement, not garbage
      // The bytes are replaced along with the code point, because the code point is measured and
      // the bytes are drawn; the two must name the same glyph.
      out.push_back({n == 1 && c >= 0x80 ? std::string("\xEF\xBF\xBD") : s.substr(i, n), cp, run.color});
      i += n;
    }
  }
  return out;
}

// Alpha is left at 255 here; render() applies the colour's own alpha while copying pixels.
SDL_Color toSdl(const engine::Color& c) {
  auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return SDL_Color{b(c.r), b(c.g), b(c.b), 255};
}

}  // namespace

struct FontLibrary::Font {
  TTF_Font* font = nullptr;
  ~Font() {
    if (font) TTF_CloseFont(font);
  }
};

FontFile findCjkFont() {
  FontFile found;
  if (FcInit()) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=zh-cn"));
    if (pattern) {
      FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
      FcDefaultSubstitute(pattern);
      FcResult result = FcResultNoMatch;
      FcPattern* match = FcFontMatch(nullptr, pattern, &result);
      if (match) {
        FcChar8* file = nullptr;
        int index = 0;
        FcLangSet* langs = nullptr;
        // FcFontMatch returns the closest font even when it lacks the language asked for, so the
        // match's own language set is checked before its file is accepted.
        const bool coversChinese = FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
                                   FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("zh-cn")) == FcLangEqual;
        if (coversChinese && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
          // The string belongs to the match pattern, so it is copied into the path before the
          // pattern is destroyed.
          found.path = reinterpret_cast<const char*>(file);
          if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) found.faceIndex = index;
        }
        FcPatternDestroy(match);
      }
      FcPatternDestroy(pattern);
    }
  }
  std::error_code ec;
  // Reached also when fontconfig fails to start or its match does not cover Chinese. The
  // error_code overload reports a file system error as false instead of throwing.
  if (found.path.empty() && std::filesystem::exists(kFallbackFont, ec)) found = {kFallbackFont, 0};
  return found;
}

FontLibrary::FontLibrary(engine::Log& log) : FontLibrary(log, findCjkFont()) {}

FontLibrary::FontLibrary(engine::Log& log, FontFile font) : log_(log) {
  // Leaving early keeps path_ empty, so ok() is false and font() returns null without touching
  // SDL_ttf.
  if (TTF_Init() != 0) {
    log_.error(std::string("text: SDL_ttf failed to start: ") + TTF_GetError());
    return;
  }
  ttfStarted_ = true;
  path_ = std::move(font.path);
  faceIndex_ = font.faceIndex;
  if (path_.empty()) log_.error("text: no font for Chinese text found (install fonts-wqy-microhei)");
  else log_.info("text: font " + path_ + " face " + std::to_string(faceIndex_));
}

FontLibrary::~FontLibrary() {
  // The face has to be closed before TTF_Quit. Left to the member's own destructor, it would close
  // only after this body had finished.
  font_.reset();
  if (ttfStarted_) TTF_Quit();
}

// One face serves every size: each face opened keeps its own copy of the font's tables (about
// 200 KB for the CJK font), and a screen's texts come in half a dozen sizes. Changing the size
// empties SDL_ttf's glyph cache, which only costs when a text picture is drawn anew.
FontLibrary::Font* FontLibrary::font(int pixelSize) {
  if (path_.empty() || openFailed_) return nullptr;
  // The lower bound also keeps 0 free as a value of fontSize_ that no request can equal.
  pixelSize = std::clamp(pixelSize, 4, 256);
  if (!font_) {
    auto f = std::make_unique<Font>();
    f->font = TTF_OpenFontIndex(path_.c_str(), pixelSize, faceIndex_);
    if (!f->font) {
      log_.error("text: cannot open " + path_ + ": " + TTF_GetError());
      // Remembered so that a font that cannot be opened is tried and logged once, not for every
      // text.
      openFailed_ = true;
      return nullptr;
    }
    font_ = std::move(f);
    fontSize_ = pixelSize;
  }
  if (fontSize_ != pixelSize) {
    if (TTF_SetFontSize(font_->font, pixelSize) != 0) {
      log_.error("text: cannot set " + path_ + " to " + std::to_string(pixelSize) + " px: " + TTF_GetError());
      fontSize_ = 0;  // unknown now: set again on the next use
      return nullptr;
    }
    fontSize_ = pixelSize;
  }
  // The pointer is shared by all sizes: a later call with another size changes the same face, so
  // finish measuring and drawing before asking again.
  return font_.get();
}

int FontLibrary::lineHeight(int pixelSize) {
  Font* f = font(pixelSize);
  // Without a usable font the pixel size stands in for the line height, so callers still get a
  // spacing to lay out with.
  return f ? TTF_FontLineSkip(f->font) : pixelSize;
}

TextPicture FontLibrary::render(const std::vector<TextRun>& runs, int pixelSize, int wrapWidth, float align) {
  TextPicture pic;
  Font* f = font(pixelSize);
  if (!f) return pic;
  TTF_Font* ttf = f->font;
  const std::vector<Glyph> glyphs = splitGlyphs(runs);

  // Lines break by the rules for Chinese text and Latin words, evenly filled (see
  // engine/ui/LineBreaking.h).
  std::vector<int> advance(glyphs.size(), 0);
  std::vector<char32_t> codepoints(glyphs.size(), 0);
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    codepoints[i] = glyphs[i].codepoint;
    int minx, maxx, miny, maxy, adv = 0;
    // Newlines, and glyphs whose metrics cannot be read, keep an advance of 0 and add no width to
    // their line.
    if (glyphs[i].codepoint != '\n' && TTF_GlyphMetrics32(ttf, glyphs[i].codepoint, &minx, &maxx, &miny, &maxy, &adv) == 0)
      advance[i] = adv;
  }
  const std::vector<engine::TextLine> lines = engine::breakBalancedLines(codepoints, advance, wrapWidth);

  const int lineSkip = TTF_FontLineSkip(ttf);
  int maxWidth = 1;
  for (const engine::TextLine& l : lines) maxWidth = std::max(maxWidth, l.width);
  pic.width = maxWidth + 2;  // room for glyphs that overhang their advance
  pic.height = std::max(1, lineSkip * static_cast<int>(lines.size()));
  pic.rgba.assign(static_cast<std::size_t>(pic.width) * pic.height * 4, 0);

  for (std::size_t li = 0; li < lines.size(); ++li) {
    const engine::TextLine& l = lines[li];
    int x = static_cast<int>(std::lround((maxWidth - l.width) * std::clamp(align, 0.0f, 1.0f)));
    const int y0 = static_cast<int>(li) * lineSkip;
    for (std::size_t s = l.begin; s < l.end;) {
      // One surface per stretch of the same colour.
      std::size_t e = s;
      std::string bytes;
      while (e < l.end && glyphs[e].color == glyphs[s].color) bytes += glyphs[e++].bytes;
      int segWidth = 0;
      for (std::size_t k = s; k < e; ++k) segWidth += advance[k];
      SDL_Surface* surface = TTF_RenderUTF8_Blended(ttf, bytes.c_str(), toSdl(glyphs[s].color));
      if (surface) {
        // RGBA32 means the byte order R, G, B, A on any platform, which lets the loop below copy
        // p[0] to p[3] straight into the picture.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (rgba) {
          SDL_LockSurface(rgba);
          // The text was rendered opaque, so the run's transparency comes in here: coverage 200 at
          // alpha 0.5 is stored as 100.
          const float alpha = std::clamp(glyphs[s].color.a, 0.0f, 1.0f);
          for (int yy = 0; yy < rgba->h && y0 + yy < pic.height; ++yy) {
            const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(yy) * rgba->pitch;
            for (int xx = 0; xx < rgba->w && x + xx < pic.width; ++xx) {
              if (x + xx < 0) continue;
              const std::uint8_t* p = src + xx * 4;
              const auto a = static_cast<std::uint8_t>(std::lround(p[3] * alpha));
              std::uint8_t* d = &pic.rgba[(static_cast<std::size_t>(y0 + yy) * pic.width + (x + xx)) * 4];
              // Neighbouring stretches can overlap where glyphs overhang. The stronger alpha wins
              // instead of being blended, so the clear edge of one surface does not erase its
              // neighbour: 60 over 180 leaves 180, while 200 replaces it.
              if (a >= d[3]) {
                d[0] = p[0];
                d[1] = p[1];
                d[2] = p[2];
                d[3] = a;
              }
            }
          }
          SDL_UnlockSurface(rgba);
          SDL_FreeSurface(rgba);
        }
      }
      // Moves on by the measured advances, not the surface's width, so the positions agree with
      // the line breaking and a stretch that failed to render leaves a gap without shifting the
      // rest.
      x += segWidth;
      s = e;
    }
  }
  return pic;
}

}  // namespace desktop
