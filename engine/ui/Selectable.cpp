/*
 * Turning interaction off also drops a held press; turning it on leaves pressed_ as it is.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Describe.h"

namespace engine {

void Selectable::describe(Describer& d) { d.field("interactable", interactable_); }

void Selectable::setInteractable(bool on) {
  interactable_ = on;
  if (!on) pressed_ = false;
}

}  // namespace engine
