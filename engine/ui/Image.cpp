/*
 * Works out where a picture goes and which part of it shows. drawRect() fits the sprite into the
 * element's rectangle, and fillShape() returns a polygon in 0..1 coordinates of that result, so
 * the two are used together. Sprite and aspect changes mark the canvas for layout, while a new
 * fill amount only alters what fillShape() returns next.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::describe(Describer& d) {
  Graphic::describe(d);
  d.field("sprite", sprite_);
  d.enumField("type", type_, {{"Simple", static_cast<int>(Type::Simple)}, {"Filled", static_cast<int>(Type::Filled)}});
  d.enumField("fillDirection", fillDirection_,
              {{"Horizontal", static_cast<int>(FillMethod::Horizontal)},
               {"Vertical", static_cast<int>(FillMethod::Vertical)},
               {"Radial360", static_cast<int>(FillMethod::Radial360)}});
  d.field("fillStart", fillStart_);
  d.field("fillClockwise", fillClockwise_);
  d.field("fillAmount", fillAmount_);
  d.field("keepAspect", keepAspect_);
}

void Image::setSprite(std::shared_ptr<Sprite> sprite) {
  // Setting the same sprite again must not cost a layout of the whole canvas.
  if (sprite == sprite_) return;
  sprite_ = std::move(sprite);
  markLayoutChanged(transform());
}

void Image::setKeepAspect(bool on) {
  if (on == keepAspect_) return;
  keepAspect_ = on;
  markLayoutChanged(transform());
}

// NaN would pass through std::clamp unchanged, so non-finite amounts are caught first; even
// positive infinity gives 0, not 1.
void Image::setFillAmount(float amount) { fillAmount_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f; }

Rect Image::drawRect() const {
  const RectTransform* rt = rectTransform();
  const Rect r = rt ? rt->rect() : Rect{};
  if (!keepAspect_ || !sprite_ || sprite_->rect().width <= 0.0f || sprite_->rect().height <= 0.0f ||
      r.width <= 0.0f || r.height <= 0.0f)
    return r;
  const float aspect = sprite_->rect().width / sprite_->rect().height;
  glm::vec2 size{r.width, r.height};
  // A square sprite in a 200x100 rect: 2 > 1, so the width shrinks to 100 and the height stays.
  if (r.width / r.height > aspect) size.x = r.height * aspect;
  else size.y = r.width / aspect;
  const glm::vec2 c = r.center();
  return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
}

namespace {

// The point where a ray from the square's centre at `degrees` leaves the unit square.
glm::vec2 squareEdgePoint(float degrees) {
  const float a = glm::radians(degrees);
  const glm::vec2 dir{std::cos(a), std::sin(a)};
  const float m = std::max(std::abs(dir.x), std::abs(dir.y));
  // Dividing by the larger component puts the point on the square's border: at 45 degrees both are
  // about 0.707, which gives the corner (1, 1).
  return glm::vec2(0.5f) + dir * (0.5f / m);
}

// Builds the fan as centre, start point, corners passed, end point. Amount 0.25 from origin 0
// clockwise runs from -90 to -180 degrees past the corner at -135: (0.5, 0.5), (0.5, 0), (0, 0),
// (0, 0.5).
std::vector<glm::vec2> radialShape(float amount, int origin, bool clockwise) {
  static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
  const float start = kStart[std::clamp(origin, 0, 3)];
  const float sweep = 360.0f * amount * (clockwise ? -1.0f : 1.0f);
  const float end = start + sweep;
  std::vector<glm::vec2> points{glm::vec2(0.5f), squareEdgePoint(start)};
  // Corners of the square lie at 45 + 90k degrees; add those the sweep passes.
  const float lo = std::min(start, end);
  const float hi = std::max(start, end);
  std::vector<float> corners;
  // Both comparisons are strict because a corner exactly at the start or end is already added as
  // that point.
  for (float c = std::ceil((lo - 45.0f) / 90.0f) * 90.0f + 45.0f; c < hi; c += 90.0f)
    if (c > lo) corners.push_back(c);
  // The corners were gathered by rising angle, but a clockwise sweep meets them falling;
  // unreversed, the outline would cross itself.
  if (clockwise) std::reverse(corners.begin(), corners.end());
  for (float c : corners) points.push_back(squareEdgePoint(c));
  points.push_back(squareEdgePoint(end));
  return points;
}

}  // namespace

std::vector<glm::vec2> Image::fillShape() const {
  const std::vector<glm::vec2> whole{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  if (type_ != Type::Filled) return whole;
  const float a = fillAmount_;
  if (a <= 0.0f) return {};
  switch (fillDirection_) {
    case FillMethod::Horizontal:
      if (fillStart_ == 1) return {{1 - a, 0}, {1 - a, 1}, {1, 1}, {1, 0}};
      return {{0, 0}, {0, 1}, {a, 1}, {a, 0}};
    case FillMethod::Vertical:
      if (fillStart_ == 1) return {{0, 1 - a}, {0, 1}, {1, 1}, {1, 1 - a}};
      return {{0, 0}, {0, a}, {1, a}, {1, 0}};
    case FillMethod::Radial360:
      if (a >= 1.0f) return whole;
      return radialShape(a, fillStart_, fillClockwise_);
  }
  return whole;
}

}  // namespace engine
