#pragma once
// An on/off switch. A click flips it; onValueChanged carries the new state (a bool). In a
// group, switching one on switches the others off. `graphic` (the check mark) is shown
// exactly while it is on.
#include "engine/core/Binding.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable {
 public:
  void describe(Describer& d) override;
  void start() override { showState(); }
  void click() override;

  bool isOn() const { return isOn_; }
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);
  ToggleGroup* group() const { return group_.get(); }
  void setGroup(ToggleGroup* group) { group_ = Ref<ToggleGroup>(group); }

  Ref<Graphic> graphic;
  ValueSignal onValueChanged;

 private:
  void apply(bool on, bool notify);
  void showState();

  bool isOn_ = true;
  Ref<ToggleGroup> group_;
};

class ToggleGroup : public Behaviour {
 public:
  void describe(Describer& d) override;
  // With switch-off allowed, clicking the toggle that is on turns it off.
  bool allowSwitchOff = false;
  // Turns off every other toggle of this group.
  void notifyOn(Toggle& on);
};

}  // namespace engine
