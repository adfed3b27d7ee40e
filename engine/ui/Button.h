#pragma once
// A push button: a press released over it raises onClick, while it is interactable.
#include "engine/core/Binding.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  void describe(Describer& d) override;
  void click() override;

  ValueSignal onClick;
};

}  // namespace engine
