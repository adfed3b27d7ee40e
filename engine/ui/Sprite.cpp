/*
 * Builds sprites from a texture region and converts that region to texture coordinates. Pixel
 * rects count y upwards while v runs downwards, so both corner methods flip the vertical axis.
 */
#include "engine/ui/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, Rect rect, glm::vec2 pivot,
                                       float pixelsPerUnit) {
  auto sprite = std::make_shared<Sprite>();
  sprite->texture_ = std::move(texture);
  sprite->rect_ = rect;
  sprite->pivot_ = pivot;
  // Zero, negative and NaN scales all fall back to 100.
  sprite->pixelsPerUnit_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
  return sprite;
}

std::shared_ptr<Sprite> Sprite::fromTexture(std::shared_ptr<Texture> texture) {
  // The size has to be read before the next line moves the texture away.
  const Rect rect{0.0f, 0.0f, texture ? static_cast<float>(texture->width()) : 0.0f,
                  texture ? static_cast<float>(texture->height()) : 0.0f};
  return create(std::move(texture), rect);
}

glm::vec2 Sprite::uvMin() const {
  if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) return {0.0f, 0.0f};
  const float w = static_cast<float>(texture_->width());
  const float h = static_cast<float>(texture_->height());
  // With height 100, y 10 and rect height 30, the top edge is v 0.6 and uvMax() gives 0.9 for the
  // bottom.
  return {rect_.x / w, 1.0f - (rect_.y + rect_.height) / h};
}

glm::vec2 Sprite::uvMax() const {
  if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) return {1.0f, 1.0f};
  const float w = static_cast<float>(texture_->width());
  const float h = static_cast<float>(texture_->height());
  return {(rect_.x + rect_.width) / w, 1.0f - rect_.y / h};
}

}  // namespace engine
