/*
 * A click reaches onClick only while the button is interactable and enabled in its tree.
 */
#include "engine/ui/Button.h"

#include "engine/core/Describe.h"

namespace engine {

void Button::describe(Describer& d) {
  Selectable::describe(d);
  d.field("onClick", onClick);
}

void Button::click() {
  if (interactable() && enabledInTree()) onClick.invoke();
}

}  // namespace engine
