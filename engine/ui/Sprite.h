#pragma once
// A picture to draw: a region of a texture with a pivot.
#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Texture.h"
#include "engine/ui/Rect.h"

namespace engine {

class Sprite : public Asset {
 public:
  static constexpr const char* kAssetKind = "Sprite";

  // `rect` is in texture pixels measured from the texture's lower-left corner; `pivot` is
  // normalized within the rect (0, 0 lower left). A null texture gives a sprite with none.
  static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, Rect rect,
                                        glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
  // A sprite covering the whole texture.
  static std::shared_ptr<Sprite> fromTexture(std::shared_ptr<Texture> texture);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  const Rect& rect() const { return rect_; }
  glm::vec2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Texture coordinates of the rect with v running down the rows (the Texture's row order):
  // uvMin is the upper-left corner of the region, uvMax the lower-right.
  glm::vec2 uvMin() const;
  glm::vec2 uvMax() const;

 private:
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  glm::vec2 pivot_{0.5f};
  float pixelsPerUnit_ = 100.0f;
};

}  // namespace engine
