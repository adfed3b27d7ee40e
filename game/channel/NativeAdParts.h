#pragma once
// What the card view (ADCanvasInfo) and the icon view (ADCanvasIconInfo) share: the picture
// layout a creative type asks for, the close button's set-up, the icon view's placement rule and
// turning a downloaded texture into a picture.
#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
class Texture;
}  // namespace engine

namespace game {

struct JCLADConfig;
struct JCLIconAd;

enum class AdPictureLayout {
  LargeImage,   // 2, 3, 4, 102, 103, 104: the first picture, large; none means no card
  Video,        // 6, 9, 106, 109: the first picture on the video image; none means no card
  SmallImage,   // 7, 107: the first picture, small; the card shows without one
  ThreeImages,  // 8, 108: every picture, one per image; none means no card
  NoPicture,    // anything else: texts only
};

AdPictureLayout pictureLayoutFor(std::int32_t creativeType);

// Red 0, green 255, blue 34 on the 0..1 colour scale, so green and blue show at full strength;
// alpha 120 (solid) in test mode, 0 (invisible, still tappable) otherwise.
engine::Color closeButtonColour(bool isTest);

// Size, position below its anchor and colour of a close button from the advertisement's config.
void setUpCloseButton(engine::RectTransform& button, const JCLADConfig& config);

// Where the icon view puts an element of `size` (canvas units) for `icon` on a screen of
// `screen` pixels: both anchors at `anchor`, the element at `position` from them.
struct IconPlacement {
  glm::vec2 anchor{0.5f};
  glm::vec2 position{0.0f};
};
IconPlacement iconPlacement(glm::vec2 size, const JCLIconAd& icon, glm::vec2 screen);
void placeIconElement(engine::RectTransform& element, const JCLIconAd& icon, glm::vec2 screen);

// The whole texture as a picture with its pivot at the lower left.
std::shared_ptr<engine::Sprite> pictureFromTexture(std::shared_ptr<engine::Texture> texture);
std::string describePicture(const engine::Sprite& picture);

}  // namespace game
