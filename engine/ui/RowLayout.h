#pragma once
// Keeps its shown children in one row, centred on its own pivot, `spacing` apart: a child that is
// hidden gives up its place and the others close up (a results panel whose next-day button goes
// keeps its other two buttons side by side in the middle). It sets each shown child's
// anchoredPosition.x from the children's widths (sizeOffset.x), in the order of the hierarchy,
// every late update; y is left alone.
#include "engine/core/Behaviour.h"

namespace engine {

class RowLayout : public Behaviour {
 public:
  float spacing = 20.0f;

  void describe(Describer& d) override;
  void lateUpdate() override;
  // Places the children now.
  void arrange();
};

}  // namespace engine
