#pragma once
// What a player can read and press on the screen right now: every shown text, every control
// (buttons, toggles, scroll bars, sliders, the stick, a drag area) and every plate a text sits
// on (a chip, a bar, a title band, a dialog's panel), with its screen rectangle cut
// to the clipping views it sits in, and which of them make up the screen in front: the ones
// drawn over the topmost backdrop that covers the whole canvas (what lies under a dimmed dialog
// belongs to the screen it came from). The objective pointer's marker is left out: it stands over
// its target in the street and goes past the edge with it.
#include <string>
#include <vector>

#include "engine/ui/Rect.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace scenario {

struct ShownElement {
  enum class Kind {
    Text,
    Control,   // a button, toggle, scroll bar or slider: the UI hands it the presses on it
    Stick,     // reads the pointer itself, wherever it is drawn
    DragArea,  // reads drags itself: a picture that follows the finger, under its own buttons
    Plate,     // an image that a text of its own sits on: a chip, a bar, a title band
  };
  engine::GameObject* object;
  std::string path;  // names from the canvas down, "Canvas/SettingDialog/Panel/CloseButton"
  Kind kind;
  engine::Rect rect;  // screen pixels, inside every clipping view above it
  bool inFront;
};

// Lays the canvases out first. A text is shown when it is drawn, has something to say and is
// not fully transparent; an element wholly outside its clipping view is left out: it is hidden
// by design (a card of a paging strip on another page).
std::vector<ShownElement> shownElements(engine::World& world);

// The screen less its safe-area inset, in screen pixels.
engine::Rect safeRectOf(engine::World& world);

// Every fault of the screen in front, one line each: an element reaching out of the safe area,
// and two elements that overlap. Not overlaps: a text on its own button or plate, a button inside
// another, a text on another plate (a counter on its bar), and a button or text on a drag area
// (the picture's own controls, which a tap presses without dragging it); a stick on a drag area
// is one, and so are two plates that meet (two chips). Each line names the two objects and their
// rectangles.
std::vector<std::string> layoutFaults(const std::vector<ShownElement>& elements, const engine::Rect& safe);

std::string describeRect(const engine::Rect& r);

}  // namespace scenario
