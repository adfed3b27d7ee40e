#pragma once
// Something drawn on a canvas (an image, a text): a colour, and whether it takes the pointer.
// A graphic is laid out by the RectTransform on its object; without one it is neither drawn
// nor hit.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace engine {

class RectTransform;

class Graphic : public Behaviour {
 public:
  void describe(Describer& d) override;

  const Color& color() const { return color_; }
  void setColor(const Color& c) { color_ = c; }
  // A graphic that takes the pointer receives it and blocks what lies below it, whatever its alpha.
  bool takesPointer() const { return takesPointer_; }
  void setTakesPointer(bool on) { takesPointer_ = on; }

  RectTransform* rectTransform() const;
  // Drawn this frame: enabled, on an active object, with a RectTransform.
  bool isDrawn() const;

 protected:
  Graphic() = default;

 private:
  Color color_;
  bool takesPointer_ = true;
};

}  // namespace engine
