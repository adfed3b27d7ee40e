#pragma once
// A sprite (or a plain colour when there is none) stretched over the element's rectangle,
// optionally filled only in part: a bar that grows sideways or upwards, or a clock wipe.
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // fillStart: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
  // Radial360 0 bottom, 1 right, 2 top, 3 left.

  void describe(Describer& d) override;

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  // A new sprite, or a change of keepAspect, marks the canvas for layout.
  void setSprite(std::shared_ptr<Sprite> sprite);
  Type type() const { return type_; }
  void setType(Type type) { type_ = type; }
  FillMethod fillDirection() const { return fillDirection_; }
  void setFillMethod(FillMethod method) { fillDirection_ = method; }
  int fillStart() const { return fillStart_; }
  void setFillOrigin(int origin) { fillStart_ = origin; }
  bool fillClockwise() const { return fillClockwise_; }
  void setFillClockwise(bool cw) { fillClockwise_ = cw; }
  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1.
  void setFillAmount(float amount);
  bool keepAspect() const { return keepAspect_; }
  void setKeepAspect(bool on);

  // The part of the element's rect (its own units) the picture covers: the whole rect, or the
  // largest rect of the sprite's aspect centred in it when keepAspect is on.
  Rect drawRect() const;
  // The visible part as a polygon in 0..1 coordinates of drawRect() (0, 0 lower left). It is
  // star-shaped around its first point, so a triangle fan from point 0 covers it. Empty when
  // nothing shows (fill amount 0).
  std::vector<glm::vec2> fillShape() const;

 private:
  std::shared_ptr<Sprite> sprite_;
  Type type_ = Type::Simple;
  FillMethod fillDirection_ = FillMethod::Horizontal;
  int fillStart_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1.0f;
  bool keepAspect_ = false;
};

}  // namespace engine
