#include "game/channel/JPPDetails.h"

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/channel/ClientIde.h"
#include "game/channel/ClientIdeSystem.h"

namespace game {

void JPPDetails::describe(engine::Describer& d) {
  d.field("contetText", contetText);
  d.field("View", View);
  d.field("scrollView", scrollView);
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
  if (text != "-1") {
    if (contetText) contetText->setText(text);
    else world().log().error("JPPDetails on \"" + gameObject().name() + "\": contetText is not set");
  }
  if (View) View->setActive(true);
  else world().log().error("JPPDetails on \"" + gameObject().name() + "\": View is not set");
  if (scrollView) scrollView->setVerticalNormalizedPosition(1.0f);
}

void JPPDetails::hide() {
  if (View) View->setActive(false);
}

}  // namespace game
