#pragma once
// The game's fonts through SDL2_ttf: the CJK font found by fontconfig (":lang=zh-cn", the
// WenQuanYi file as a fallback), opened once and set to each text's pixel size, and text rasterized into RGBA
// pictures with colour runs, line breaks and wrapping.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {
class Log;
}

namespace desktop {

struct TextRun {
  std::string text;
  engine::Color color;
};

// RGBA, rows from the top.
struct TextPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// A font file and the face in it; no path when none was found.
struct FontFile {
  std::string path;
  int faceIndex = 0;
};

// Where fontconfig finds a font for Chinese text. Its first call reads fontconfig's setup and
// caches, which is slow: a launch does it beside opening the window.
FontFile findCjkFont();

class FontLibrary {
 public:
  // With the font findCjkFont finds.
  explicit FontLibrary(engine::Log& log);
  // With a font found before.
  FontLibrary(engine::Log& log, FontFile font);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  bool ok() const { return !path_.empty(); }
  const std::string& fontPath() const { return path_; }

  // Lays the runs out in lines no wider than `wrapWidth` pixels (0: no wrapping), each line
  // placed by `align` (0 left, 0.5 centre, 1 right), and draws them.
  TextPicture render(const std::vector<TextRun>& runs, int pixelSize, int wrapWidth, float align);
  // The height of one line at this size.
  int lineHeight(int pixelSize);

 private:
  struct Font;
  Font* font(int pixelSize);
  engine::Log& log_;
  std::string path_;
  int faceIndex_ = 0;
  bool ttfStarted_ = false;
  // The one open face and the pixel size it is set to.
  std::unique_ptr<Font> font_;
  int fontSize_ = 0;
  bool openFailed_ = false;
};

}  // namespace desktop
