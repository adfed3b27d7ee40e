/*
 * Asks the host for a text and shows it in a scrollable panel. show only sends the request; the
 * panel opens later, when the answer arrives in showText, and not at all if this object is gone by
 * then.
 */
#include "game/channel/JPPDetails.h"

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/channel/ClientIde.h"
#include "game/channel/ClientIdeSystem.h"

namespace game {

void JPPDetails::describe(engine::Describer& d) {
  d.field("contetText", contetText, engine::kRequired);
  d.field("View", View, engine::kRequired);
  d.field("scrollView", scrollView, engine::kRequired);
  d.op("show", &JPPDetails::show);
  d.op("hide", &JPPDetails::hide);
}

void JPPDetails::show() {
  // The answer may come after this view's scene is gone; the receiver outlives it.
  engine::Ref<JPPDetails> self(this);
  ClientIdeSystem::Control(world(), ClientIde::YsclVal, [self](const std::string& text) {
    if (JPPDetails* view = self.get()) view->showText(text);
  });
}

void JPPDetails::showText(const std::string& text) {
  if (text != "-1") contetText->setText(text);
  View->setActive(true);
  // 1 is the top of the scroll range, so a panel left scrolled down reopens at the start.
  scrollView->setVerticalNormalizedPosition(1.0f);
}

void JPPDetails::hide() { View->setActive(false); }

}  // namespace game
