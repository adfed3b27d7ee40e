/*
 * Flips a stored state by click or by call, with apply() as the common path. A toggle going on has
 * its group switch the others off before its own event fires.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::describe(Describer& d) {
  Selectable::describe(d);
  d.field("isOn", isOn_);
  d.field("group", group_);
  d.field("graphic", graphic);
  d.field("onValueChanged", onValueChanged);
  d.op("setIsOn", &Toggle::setIsOn);
}

void Toggle::click() {
  if (!interactable() || !enabledInTree()) return;
  // Without allowSwitchOff, clicking the lit toggle of a group does nothing, so a click can't
  // leave the group empty.
  if (isOn_ && group_ && !group_->allowSwitchOff) return;
  setIsOn(!isOn_);
}

void Toggle::setIsOn(bool on) { apply(on, true); }
void Toggle::setIsOnWithoutNotify(bool on) { apply(on, false); }

void Toggle::apply(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  if (on && group_) group_->notifyOn(*this);
  showState();
  if (notify) onValueChanged.invoke(Value{on});
}

void Toggle::showState() {
  if (Graphic* g = graphic.get()) g->setEnabled(isOn_);
}

void ToggleGroup::describe(Describer& d) { d.field("allowSwitchOff", allowSwitchOff); }

void ToggleGroup::notifyOn(Toggle& on) {
  // These calls pass false, and apply() consults the group only for true, so this doesn't recurse.
  for (Toggle* t : world().findObjectsOfType<Toggle>(true))
    if (t != &on && t->group() == this) t->setIsOn(false);
}

}  // namespace engine
