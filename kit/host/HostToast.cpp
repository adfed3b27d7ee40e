/*
 * Shows a short notice on a canvas of its own and takes it away after a fixed time. The first
 * show() makes the objects through build(); later ones reuse them with new text. show() sets the
 * moment of hiding and tick() compares it with the time it is given, so both need times from the
 * same clock, and the notice stays up until a tick() at or after that moment.
 */
#include "kit/host/HostToast.h"

#include "engine/core/Color.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace kit {

void HostToast::build() {
  engine::GameObject& root = world_.createObject("HostToast");
  root.setLayer(5);
  root.addComponent<engine::Canvas>().setLayerOrder(10000);  // over every canvas of the game
  root.addComponent<engine::CanvasScaler>();
  world_.keepAcrossLoads(root);

  engine::GameObject& strip = world_.createObject("HostToastStrip", &root);
  strip.setLayer(5);
  auto& rect = strip.addComponent<engine::RectTransform>();
  rect.setAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  rect.setAnchoredPosition({0.0f, 220.0f});
  rect.setSizeOffset({900.0f, 110.0f});
  auto& back = strip.addComponent<engine::Image>();
  back.setColor(engine::Color::fromBytes(20, 20, 24, 220));
  back.setTakesPointer(false);

  engine::GameObject& label = world_.createObject("HostToastText", &strip);
  label.setLayer(5);
  auto& labelRect = label.addComponent<engine::RectTransform>();
  labelRect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  labelRect.setSizeOffset({-40.0f, 0.0f});
  auto& text = label.addComponent<engine::Text>();
  text.setFontSize(40);
  text.setAlignment(engine::Text::Alignment::MiddleCenter);
  text.setTakesPointer(false);

  root_ = &root;
  strip_ = &strip;
  label_ = &text;
}

void HostToast::show(const std::string& text, double now) {
  if (!root_) build();
  label_->setText(text);
  strip_->setActive(true);
  // A new notice restarts the time: shown at 10.0 and again at 11.0, it hides at 13.0, not 12.0.
  hideAt_ = now + kSeconds;
}

void HostToast::tick(double now) {
  if (strip_ && strip_->activeLocally() && now >= hideAt_) strip_->setActive(false);
}

bool HostToast::shown() const { return strip_ && strip_->activeLocally(); }

std::string HostToast::text() const { return label_ ? label_->text() : std::string(); }

}  // namespace kit
