/*
 * Collects what is visible on the UI canvases and checks that collection for layout faults.
 * shownElements lays out the UI, then sends a single Walk through the canvases in draw order; the
 * walk numbers the drawn graphics and records elements with clipped rectangles. Whether an element
 * is in front is settled after the walk, when the last covering graphic that takes the pointer is
 * known. layoutFaults works from that list and the safe rectangle alone, so it needs no world.
 */
#include "tests/game/scenario/ShownElements.h"

#include <optional>
#include <sstream>

#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/day/IntelligentDistanceCalculator.h"
#include "kit/joystick/DragPad.h"
#include "kit/joystick/VirtualJoystick.h"

namespace scenario {
namespace {

// Half a pixel either way is rounding, not a fault.
constexpr float kSlack = 0.5f;

using Kind = ShownElement::Kind;

// What kind of control the object is, if it is one.
std::optional<Kind> controlKind(const engine::GameObject& o) {
  // A disabled component does not count, and the search goes on with the next type; an object with
  // several enabled ones takes the first match.
  if (auto* s = o.getComponent<engine::Selectable>(); s && s->enabled()) return Kind::Control;
  if (auto* j = o.getComponent<kit::VirtualJoystick>(); j && j->enabled()) return Kind::Stick;
  if (auto* p = o.getComponent<kit::DragPad>(); p && p->enabled()) return Kind::DragArea;
  return std::nullopt;
}

bool readableText(const engine::GameObject& o) {
  auto* text = o.getComponent<engine::Text>();
  // Text at 2 % opacity or less counts as unseen.
  return text && text->isDrawn() && !text->plainText().empty() && text->color().a > 0.02f;
}

// A visible image with a shown text of its own as a direct child.
bool isPlate(const engine::GameObject& o) {
  auto* image = o.getComponent<engine::Image>();
  if (!image || !image->isDrawn() || image->color().a <= 0.02f) return false;
  for (engine::Transform* child : o.transform().children())
    if (child->gameObject().activeInTree() && readableText(child->gameObject())) return true;
  return false;
}

// Allows one pixel on each edge: a backdrop starting at x = 1 still covers a safe area starting at
// 0.
bool covers(const engine::Rect& outer, const engine::Rect& inner) {
  return outer.x <= inner.x + 1.0f && outer.y <= inner.y + 1.0f &&
         outer.x + outer.width >= inner.x + inner.width - 1.0f &&
         outer.y + outer.height >= inner.y + inner.height - 1.0f;
}

// Walks the canvases in the order they are drawn, as the UI system draws them.
class Walk {
 public:
  explicit Walk(engine::World& world, engine::Rect safe) : safe_(safe) {
    // The objective pointer's marker stands over its target in the street, and a target above
    // the picture takes it past the edge: it follows the city, not the screen's layout.
    for (auto* pointer : world.findObjectsOfType<game::IntelligentDistanceCalculator>(true))
      if (pointer->destinatonImage) followsTheCity_.push_back(&pointer->destinatonImage->gameObject());
  }

  // Takes clip by value, so a mask met in one branch narrows that branch and leaves its siblings
  // untouched.
  void visit(engine::GameObject& o, const std::string& parentPath, std::optional<engine::Rect> clip,
             engine::Canvas& canvas) {
    if (!o.activeInTree() || o.isDestroyQueued()) return;
    for (const engine::GameObject* pinned : followsTheCity_)
      if (&o == pinned) return;
    if (auto* nested = o.getComponent<engine::Canvas>(); nested && nested != &canvas && !nested->enabled()) return;
    const std::string path = parentPath.empty() ? o.name() : parentPath + "/" + o.name();
    auto* rt = o.getComponent<engine::RectTransform>();
    // Taken before the object's own graphics are counted, so a backdrop does not land in front of
    // itself. With six graphics already drawn, the backdrop gets index 6 and sets blocker_ to 6;
    // its own order is 6 and its child's is 7, so just the child is in front.
    const int before = drawn_;
    for (const auto& component : o.components())
      if (auto* g = dynamic_cast<engine::Graphic*>(component.get()); g && g->isDrawn()) {
        // A graphic that lets the pointer through does not count as a backdrop, however large; a
        // later match replaces an earlier one, which leaves the topmost.
        if (g->takesPointer() && covers(rt->screenRect(), safe_)) blocker_ = drawn_;
        ++drawn_;
      }
    if (rt) {
      const bool readable = readableText(o);
      std::optional<Kind> kind = controlKind(o);
      // A control outranks text, and text outranks a plate, so an object gets one kind.
      if (!kind && readable) kind = Kind::Text;
      if (!kind && isPlate(o)) kind = Kind::Plate;
      if (kind) {
        engine::Rect r = rt->screenRect();
        if (clip) r = r.intersect(*clip);
        if (r.width > 0.0f && r.height > 0.0f) found_.push_back({{&o, path, *kind, r, false}, before});
      }
    }
    // Applied after the object itself was recorded: a mask cuts its children, not its own
    // rectangle. Nested masks intersect.
    if (auto* mask = o.getComponent<engine::RectClip>(); mask && mask->enabled() && rt)
      clip = clip ? clip->intersect(rt->screenRect()) : rt->screenRect();
    for (engine::Transform* child : o.transform().children()) visit(child->gameObject(), path, clip, canvas);
  }

  std::vector<ShownElement> result() {
    std::vector<ShownElement> out;
    for (auto& [element, order] : found_) {
      // Decided here because a later canvas may still raise blocker_ during the walk. Without a
      // backdrop it stays -1, and every order, being 0 or more, is in front.
      element.inFront = order > blocker_;
      out.push_back(element);
    }
    return out;
  }

 private:
  struct Found {
    ShownElement element;
    int order;  // how many graphics were drawn before it
  };
  engine::Rect safe_;
  std::vector<const engine::GameObject*> followsTheCity_;
  int drawn_ = 0;
  int blocker_ = -1;
  std::vector<Found> found_;
};

// Asks both ways, so the caller need not pass the ancestor first.
bool related(const ShownElement& a, const ShownElement& b) {
  return a.object->transform().isChildOf(b.object->transform()) ||
         b.object->transform().isChildOf(a.object->transform());
}

// A text may lie on a plate that is not its own (a counter on its bar).
bool textOnAPlate(const ShownElement& a, const ShownElement& b) {
  return (a.kind == Kind::Plate && b.kind == Kind::Text) || (b.kind == Kind::Plate && a.kind == Kind::Text);
}

// Plates and sticks are not exempt here, so one lying on an unrelated drag area is reported.
bool onItsPicture(const ShownElement& a, const ShownElement& b) {
  auto pressedByTheUi = [](Kind k) { return k == Kind::Text || k == Kind::Control; };
  return (a.kind == Kind::DragArea && pressedByTheUi(b.kind)) || (b.kind == Kind::DragArea && pressedByTheUi(a.kind));
}

}  // namespace

engine::Rect safeRectOf(engine::World& world) {
  const glm::vec4 r = engine::safeRectOf(glm::vec2(world.app().screenSize()), world.app().safeArea());
  return {r.x, r.y, r.z, r.w};
}

std::vector<ShownElement> shownElements(engine::World& world) {
  auto* ui = world.system<engine::UiSystem>();
  if (!ui) return {};
  ui->layout();
  Walk walk(world, safeRectOf(world));
  // One Walk serves all the canvases, so a backdrop on a later canvas also puts the elements of
  // earlier ones behind it.
  for (engine::Canvas* canvas : ui->canvasesInDrawOrder()) walk.visit(canvas->gameObject(), "", std::nullopt, *canvas);
  return walk.result();
}

std::string describeRect(const engine::Rect& r) {
  std::ostringstream s;
  s << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
  return s.str();
}

std::vector<std::string> layoutFaults(const std::vector<ShownElement>& elements, const engine::Rect& safe) {
  std::vector<std::string> faults;
  std::vector<const ShownElement*> front;
  for (const ShownElement& e : elements)
    if (e.inFront) front.push_back(&e);
  for (const ShownElement* e : front) {
    const engine::Rect& r = e->rect;
    if (r.x < safe.x - kSlack || r.y < safe.y - kSlack || r.x + r.width > safe.x + safe.width + kSlack ||
        r.y + r.height > safe.y + safe.height + kSlack)
      faults.push_back(e->path + " " + describeRect(r) + " reaches out of the safe area " + describeRect(safe));
  }
  for (std::size_t i = 0; i < front.size(); ++i)
    for (std::size_t j = i + 1; j < front.size(); ++j) {
      const ShownElement& a = *front[i];
      const ShownElement& b = *front[j];
      if (related(a, b) || onItsPicture(a, b) || textOnAPlate(a, b)) continue;
      const engine::Rect both = a.rect.intersect(b.rect);
      // Both sides must exceed the slack: a strip 0.4 px wide and 40 px tall is let through, one
      // of 2 by 40 px is reported.
      if (both.width > kSlack && both.height > kSlack)
        faults.push_back(a.path + " " + describeRect(a.rect) + " overlaps " + b.path + " " + describeRect(b.rect));
    }
  return faults;
}

}  // namespace scenario
