#pragma once
// Places its element by other anchors and offsets while the screen is taller than wide (a phone
// held upright), and by its own while it is not: where a landscape screen needs an element kept
// to the middle (clear of a row of controls in the corners), a portrait one may give it the whole
// width. Its own placement is the one it finds when first shown, so what changed it before (the
// left-handed mirror at a day's start) is kept; the tall placement is used as given, so give one
// that suits either hand. Applied when shown and every late update, before what reads the
// element's rectangle later in the frame.
#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

class TallScreenAnchors : public Behaviour {
 public:
  // The placement on a tall screen, as a RectTransform's fields.
  glm::vec2 anchorMin{0.0f, 0.0f};
  glm::vec2 anchorMax{1.0f, 1.0f};
  glm::vec2 anchoredPosition{0.0f, 0.0f};
  glm::vec2 sizeOffset{0.0f, 0.0f};

  void describe(Describer& d) override;
  void onEnable() override { apply(); }
  void lateUpdate() override { apply(); }
  // Places the element for the screen as it is now.
  void apply();

 private:
  struct Placement {
    glm::vec2 anchorMin, anchorMax, anchoredPosition, sizeOffset;
  };
  std::optional<Placement> own_;
  std::optional<bool> placedTall_;  // the placement in force, once one is
};

}  // namespace engine
