#pragma once
// An axis-aligned rectangle: a corner (x, y) with +y up, and a size.
#include <algorithm>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  static Rect fromMinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  // The overlap of two rectangles; empty (zero size) when they do not meet.
  Rect intersect(const Rect& o) const {
    const glm::vec2 lo{std::max(x, o.x), std::max(y, o.y)};
    const glm::vec2 hi{std::min(x + width, o.x + o.width), std::min(y + height, o.y + o.height)};
    return fromMinMax(lo, glm::max(lo, hi));
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace engine
