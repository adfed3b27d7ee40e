#pragma once
// A text label. Rich-text colour tags (`<color=#rrggbb>`...`</color>`, also #rrggbbaa and a few
// colour names) stay in the string; runs() splits it into coloured pieces for the renderer.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
 public:
  enum class Alignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
  };
  struct Run {
    std::string text;
    Color color;
    bool operator==(const Run&) const = default;
  };

  void describe(Describer& d) override;

  const std::string& text() const { return text_; }
  // A new string or size marks the canvas for layout. A plain string replaces the key.
  void setText(std::string text);
  // Shows the entry of the world's TextCatalog for this key in the language shown, "{n}"
  // replaced by args[n], now and again whenever the language changes.
  void setKey(std::string key, std::vector<std::string> args = {});
  const std::string& key() const { return key_; }
  const std::vector<std::string>& args() const { return args_; }
  // Looks the key up again (the catalog calls it on a change of language).
  void refreshKey();
  void fieldsLoaded() override { refreshKey(); }
  int fontSize() const { return fontSize_; }
  void setFontSize(int size);
  Alignment alignment() const { return alignment_; }
  void setAlignment(Alignment a) { alignment_ = a; }
  bool richText() const { return richText_; }
  void setRichText(bool on) { richText_ = on; }
  // A font name for the renderer; empty means its default (the CJK font).
  const std::string& font() const { return font_; }
  void setFont(std::string font) { font_ = std::move(font); }

  // Horizontal placement: 0 left, 0.5 centre, 1 right; vertical: 0 bottom, 0.5 middle, 1 top.
  float horizontalAlignment() const;
  float verticalAlignment() const;

  // The text split at colour tags; runs without a tag take color(). With richText off the
  // whole string is one run.
  std::vector<Run> runs() const;
  // The text without its tags.
  std::string plainText() const;

 private:
  std::string text_;
  std::string key_;
  std::vector<std::string> args_;
  std::string font_;
  int fontSize_ = 28;
  Alignment alignment_ = Alignment::UpperLeft;
  bool richText_ = true;
};

}  // namespace engine
