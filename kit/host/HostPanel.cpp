/*
 * Builds a dimmed, full-screen card from the engine's UI objects and keeps it hidden until a page
 * or card is wanted. showPage and showCard set onClose_ and the closable flag they pass to show(),
 * which calls build() on first use and afterwards refills the same objects. Visibility lives in
 * the active flag of one child, HostPanelScreen: show() and hide() set it and shown() reads it,
 * while the root stays as built.
 */
#include "kit/host/HostPanel.h"

#include "engine/core/Color.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace kit {

namespace {

constexpr int kUiLayer = 5;
// Units of a 1280 x 720 screen, scaled with the screen's shorter side.
constexpr float kCardWidth = 640.0f;
constexpr float kCardHeight = 560.0f;
constexpr float kBodyHeight = 1400.0f;  // room for a long page; it scrolls inside the card

// The rectangle is the area between the anchors plus `size`, so {0, 0} to {1, 1} with size {0, 0}
// covers the parent, while equal anchors make `size` the whole extent, as for the 640 x 560 card.
engine::GameObject& child(engine::World& world, const char* name, engine::GameObject& parent, glm::vec2 anchorMin,
                          glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f}) {
  engine::GameObject& o = world.createObject(name, &parent);
  o.setLayer(kUiLayer);
  auto& rect = o.addComponent<engine::RectTransform>();
  rect.setAnchors(anchorMin, anchorMax);
  rect.setPivot(pivot);
  rect.setAnchoredPosition(position);
  rect.setSizeOffset(size);
  return o;
}

engine::Image& fill(engine::GameObject& o, engine::Color colour, bool takesPointer) {
  auto& image = o.addComponent<engine::Image>();
  image.setColor(colour);
  image.setTakesPointer(takesPointer);
  return image;
}

engine::Text& label(engine::GameObject& o, int size, engine::Color colour, engine::Text::Alignment alignment) {
  auto& text = o.addComponent<engine::Text>();
  text.setFontSize(size);
  text.setColor(colour);
  text.setAlignment(alignment);
  text.setTakesPointer(false);
  return text;
}

}  // namespace

void HostPanel::build() {
  engine::GameObject& root = world_.createObject("HostPanel");
  root.setLayer(kUiLayer);
  root.addComponent<engine::Canvas>().setLayerOrder(9999);  // over the game, under the host's toast
  auto& scaler = root.addComponent<engine::CanvasScaler>();
  scaler.setUiScaleMode(engine::CanvasScaler::ScaleMode::FollowScreenSize);
  scaler.setReferenceResolution({1280.0f, 720.0f});
  scaler.setScreenMatchMode(engine::CanvasScaler::MatchMode::Expand);  // the whole card fits a portrait screen too
  world_.keepAcrossLoads(root);

  engine::GameObject& screen = child(world_, "HostPanelScreen", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  fill(screen, engine::Color::fromBytes(8, 10, 14, 190), true);  // nothing under it takes a press
  engine::GameObject& card = child(world_, "HostPanelCard", screen, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                   {kCardWidth, kCardHeight});
  fill(card, engine::Color::fromBytes(246, 242, 234, 255), true);
  const engine::Color ink = engine::Color::fromBytes(40, 34, 28, 255);

  engine::GameObject& title = child(world_, "HostPanelTitle", card, {0, 1}, {1, 1}, {0, -46}, {-40, 70});
  title_ = &label(title, 34, ink, engine::Text::Alignment::MiddleCenter);

  // Worked out in the 640 x 560 card: the view is 580 x 340 and spans 120 to 460 from the bottom,
  // between the button (20 to 92) and the title (479 to 549).
  engine::GameObject& view = child(world_, "HostPanelView", card, {0, 0}, {1, 1}, {0, 10}, {-60, -220});
  // Invisible at alpha 0, but it takes the pointer: the label inside ignores it, so a drag over
  // the text lands here.
  fill(view, engine::Color::fromBytes(255, 255, 255, 0), true);
  view.addComponent<engine::RectClip>();
  // Pivot and anchors sit at the top edge, so a change of height in show() grows or shrinks the
  // text downwards.
  engine::GameObject& body = child(world_, "HostPanelText", view, {0, 1}, {1, 1}, {0, 0}, {0, kBodyHeight},
                                   {0.5f, 1.0f});
  body_ = &label(body, 24, ink, engine::Text::Alignment::UpperLeft);
  auto& scroll = card.addComponent<engine::ScrollRect>();
  scroll.content = body.getComponent<engine::RectTransform>();
  scroll.viewport = view.getComponent<engine::RectTransform>();
  scroll.horizontal = false;
  scroll_ = &scroll;

  engine::GameObject& close = child(world_, "HostPanelClose", card, {0.5f, 0}, {0.5f, 0}, {0, 56}, {240, 72});
  fill(close, engine::Color::fromBytes(76, 175, 80, 255), true);
  closeClicked_ = close.addComponent<engine::Button>().onClick.connect([this](const engine::Value&) { this->close(); });
  engine::GameObject& closeLabel = child(world_, "HostPanelCloseLabel", close, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  label(closeLabel, 30, engine::Color::fromBytes(255, 255, 255, 255), engine::Text::Alignment::MiddleCenter)
      .setText("关闭");

  root_ = &root;
  closeButton_ = &close;
  screen.setActive(false);
}

void HostPanel::show(const std::string& title, const std::string& body, bool closable) {
  // Every Ref used below is set by build(), so none of them may be touched before this line.
  if (!root_) build();
  title_->setText(title);
  body_->setText(body);
  // A page reads from its top left; a card's few words stand in its middle.
  body_->setAlignment(closable ? engine::Text::Alignment::UpperLeft : engine::Text::Alignment::MiddleCenter);
  body_->setFontSize(closable ? 24 : 32);
  // A page gets 1400 units in a 340 unit view, leaving 1060 to scroll; a card's 300 fits without
  // scrolling.
  if (auto* rect = body_->getComponent<engine::RectTransform>()) rect->setSizeOffset({0.0f, closable ? kBodyHeight : 300.0f});
  closeButton_->setActive(closable);
  if (engine::Transform* screen = root_->transform().find("HostPanelScreen")) screen->gameObject().setActive(true);
  scroll_->setVerticalNormalizedPosition(1.0f);  // a page opens at its top
}

void HostPanel::showPage(const std::string& title, const std::string& body, std::function<void()> onClose) {
  onClose_ = std::move(onClose);
  show(title, body, true);
}

void HostPanel::showCard(const std::string& title, const std::string& body) {
  // Drops the callback of an earlier page, which would otherwise run if close() were called on
  // this card.
  onClose_ = {};
  show(title, body, false);
}

void HostPanel::setBody(const std::string& body) {
  if (body_) body_->setText(body);
}

// Leaves onClose_ stored and does not run it; the next showPage or showCard replaces it.
void HostPanel::hide() {
  if (!root_) return;
  if (engine::Transform* screen = root_->transform().find("HostPanelScreen")) screen->gameObject().setActive(false);
}

void HostPanel::close() {
  if (!shown()) return;
  hide();
  // The card is hidden and the callback taken out before it runs, so it can call showPage itself:
  // the new page and its onClose_ are not undone afterwards. The reset is needed because a
  // moved-from std::function has an unspecified value.
  if (auto done = std::move(onClose_)) {
    onClose_ = {};
    done();
  }
}

bool HostPanel::shown() const {
  if (!root_) return false;
  const engine::Transform* screen = root_->transform().find("HostPanelScreen");
  return screen && screen->gameObject().activeLocally();
}

// The button keeps its own active flag while the screen is hidden, hence the shown() test.
bool HostPanel::closable() const { return shown() && closeButton_ && closeButton_->activeLocally(); }

std::string HostPanel::title() const { return title_ ? title_->text() : std::string(); }

std::string HostPanel::body() const { return body_ ? body_->text() : std::string(); }

}  // namespace kit
