/*
 * Stateless helpers that turn an advertisement's data into interface settings. Creative types
 * become picture layouts, config numbers become a close button, and an icon's side names and
 * offsets become an anchor and a position. placeIconElement measures an element, has iconPlacement
 * do the arithmetic and writes the result back, so the placement rule itself needs no interface
 * objects.
 */
#include "game/channel/NativeAdParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/channel/JCLNaviteAdData.h"

namespace game {

// A code and the same code plus 100 share a layout: 9 and 109 both give Video.
AdPictureLayout pictureLayoutFor(std::int32_t creativeType) {
  switch (creativeType) {
    case 2: case 3: case 4: case 102: case 103: case 104:
      return AdPictureLayout::LargeImage;
    case 6: case 9: case 106: case 109:
      return AdPictureLayout::Video;
    case 7: case 107:
      return AdPictureLayout::SmallImage;
    case 8: case 108:
      return AdPictureLayout::ThreeImages;
    default:
      return AdPictureLayout::NoPicture;
  }
}

engine::Color closeButtonColour(bool isTest) { return engine::Color{0.0f, 255.0f, 34.0f, isTest ? 120.0f : 0.0f}; }

void setUpCloseButton(engine::RectTransform& button, const JCLADConfig& config) {
  button.setSizeOffset({static_cast<float>(config.closeBtnWidth), static_cast<float>(config.closeBtnHeight)});
  // The config counts closePosY downwards while the canvas counts up, hence the minus: 30 puts the
  // button 30 units below its anchor.
  button.setAnchoredPosition({static_cast<float>(config.closePosX), -static_cast<float>(config.closePosY)});
  if (auto* image = button.gameObject().getComponent<engine::Image>()) image->setColor(closeButtonColour(config.isTest));
}

namespace {

// Keeps an offset from the centre within the screen, as the host's placement expects.
float clampToScreen(float offset, float screen, float half) {
  // For an icon anchored at an edge, the offset runs from that edge to the icon's middle. On a
  // screen 1000 wide, an icon 100 wide stops at 950, where its far side meets the opposite edge.
  // The negative branch is the mirror case, for right and top anchors.
  if (offset > 0.0f && offset > screen - half) return screen - half;
  if (offset <= 0.0f && -offset > screen - half) return -(screen - half);
  return offset;
}

}  // namespace

IconPlacement iconPlacement(glm::vec2 size, const JCLIconAd& icon, glm::vec2 screen) {
  IconPlacement p;
  const float w = size.x, h = size.y;
  const float dx = static_cast<float>(icon.horizontal_num), dy = static_cast<float>(icon.vertical_num);
  if (icon.horizontal == "left") {
    p.anchor.x = 0.0f;
    // Half the width is added because the position is that of the icon's middle: width 100 and
    // offset 20 give 70, which leaves a gap of 20 at the left edge.
    p.position.x = w / 2 + dx;
  } else if (icon.horizontal == "right") {
    p.anchor.x = 1.0f;
    p.position.x = -(w / 2 + dx);
  } else {
    // Any word other than left or right lands here; the offset then counts from the middle,
    // positive to the right, and the width plays no part.
    p.anchor.x = 0.5f;
    p.position.x = dx;
  }
  if (icon.vertical == "top") {
    // The canvas's y grows upwards, so moving in from the top edge is negative.
    p.anchor.y = 1.0f;
    p.position.y = -(h / 2 + dy);
  } else if (icon.vertical == "bottom") {
    p.anchor.y = 0.0f;
    p.position.y = h / 2 + dy;
  } else {
    p.anchor.y = 0.5f;
    p.position.y = dy;
  }
  p.position.x = clampToScreen(p.position.x, screen.x, w / 2);
  p.position.y = clampToScreen(p.position.y, screen.y, h / 2);
  return p;
}

void placeIconElement(engine::RectTransform& element, const JCLIconAd& icon, glm::vec2 screen) {
  // Measured before the anchors move, because a rect can change with its anchors.
  const engine::Rect r = element.rect();
  const IconPlacement p = iconPlacement({r.width, r.height}, icon, screen);
  // The size is kept: with both anchors on one point the rect is its size offset.
  element.setAnchors(p.anchor, p.anchor);
  element.setSizeOffset({r.width, r.height});
  element.setAnchoredPosition(p.position);
}

std::shared_ptr<engine::Sprite> pictureFromTexture(std::shared_ptr<engine::Texture> texture) {
  // The size is read before the pointer is moved into create; the texture must not be null.
  const engine::Rect whole{0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  return engine::Sprite::create(std::move(texture), whole, {0.0f, 0.0f});
}

std::string describePicture(const engine::Sprite& picture) {
  const engine::Rect& r = picture.rect();
  return "Sprite (" + std::to_string(static_cast<int>(r.width)) + " x " + std::to_string(static_cast<int>(r.height)) +
         ")";
}

}  // namespace game
