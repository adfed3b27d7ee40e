#include "kit/controller/HudMessages.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace kit {

void HudMessages::describe(engine::Describer& d) {
  d.field("text", text);
  d.field("panel", panel);
  d.field("defaultTime", defaultTime);
  d.op("ShowText", &HudMessages::ShowText);
}

void HudMessages::awake() {
  if (!text) text = gameObject().getComponentInChildren<engine::Text>(true);
  if (!text) world().log().error("HudMessages on '" + name() + "' has no Text to show messages in");
  if (!showing_) setVisible(false);
}

void HudMessages::ShowText(std::string message) { showText(std::move(message), defaultTime); }

void HudMessages::showText(std::string message, float seconds) {
  if (!std::isfinite(seconds) || seconds <= 0.0f) {
    world().log().error("HudMessages on '" + name() + "': a message needs a time above 0, using " +
                        std::to_string(defaultTime));
    seconds = defaultTime > 0.0f ? defaultTime : 3.0f;
  }
  queue_.push_back({std::move(message), seconds});
  if (!showing_) showNext();
}

void HudMessages::update() {
  // Several lines may end in one long frame.
  while (showing_ && world().time().time() >= endsAt_) showNext();
}

float HudMessages::timeLeft() const {
  return showing_ ? static_cast<float>(std::max(0.0, endsAt_ - world().time().time())) : 0.0f;
}

void HudMessages::showNext() {
  if (queue_.empty()) {
    showing_ = false;
    current_.clear();
    setVisible(false);
    return;
  }
  Message m = std::move(queue_.front());
  queue_.pop_front();
  current_ = std::move(m.text);
  // A queued line starts the moment the one before it ends; a line to an idle area starts with
  // the frame it came in, whichever behaviour updates first.
  endsAt_ = (showing_ ? endsAt_ : world().time().time()) + m.seconds;
  showing_ = true;
  setVisible(true);
}

void HudMessages::setVisible(bool visible) {
  if (text) {
    text->setText(visible ? current_ : std::string());
    text->setEnabled(visible);
  }
  // A panel that holds this component would switch its own updates off with it.
  if (panel && !transform().isChildOf(panel->transform()) && panel.get() != &gameObject())
    panel->setActive(visible);
}

}  // namespace kit
