/*
 * The RectTransform is looked up on each call rather than cached, so isDrawn() answers for the
 * components present at that moment.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::describe(Describer& d) {
  d.field("color", color_);
  d.field("takesPointer", takesPointer_);
}

RectTransform* Graphic::rectTransform() const { return getComponent<RectTransform>(); }

bool Graphic::isDrawn() const { return enabledInTree() && rectTransform() != nullptr; }

}  // namespace engine
