#include "engine/ui/UiSystem.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

// A press that travels further than this inside a scroll view becomes a drag of the view.
constexpr float kDragThreshold = 10.0f;

template <class T>
T* firstEnabledUpwards(const Graphic& g) {
  for (Transform* t = &g.transform(); t; t = t->parent())
    for (const auto& component : t->gameObject().components())
      if (T* c = componentAs<T>(component.get()); c && c->enabledInTree()) return c;
  return nullptr;
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world) { world_.addWatcher(*this); }

UiSystem::~UiSystem() { world_.removeWatcher(*this); }

void UiSystem::beginFrame() {
  // The end of the last frame laid out what had changed; it is done again here only for what
  // can have changed since and matters before this frame's update: the pointer's targets, and
  // the screen's size.
  const bool resized = world_.app().screenSize() != laidOutFor_ || world_.app().safeArea() != laidOutSafe_;
  if (world_.input().pointerEvents().empty()) {
    if (resized) layoutChanged();
    return;
  }
  layoutChanged();
  events_ = world_.input().pointerEvents();
  for (const PointerEvent& e : events_) dispatch(e);
}

void UiSystem::endFrame() { layoutChanged(); }

void UiSystem::layout() {
  laidOutFor_ = world_.app().screenSize();
  laidOutSafe_ = world_.app().safeArea();
  world_.findObjectsOfType(canvases_, true);
  for (Canvas* canvas : canvases_)
    if (canvas->isAlive() && canvas->isRootCanvas()) canvas->layout();
}

void UiSystem::layoutChanged() {
  const bool resized = world_.app().screenSize() != laidOutFor_ || world_.app().safeArea() != laidOutSafe_;
  laidOutFor_ = world_.app().screenSize();
  laidOutSafe_ = world_.app().safeArea();
  world_.findObjectsOfType(canvases_, true);
  for (Canvas* canvas : canvases_)
    if (canvas->isAlive() && (resized || canvas->needsLayout()) && canvas->isRootCanvas()) canvas->layout();
}

void UiSystem::poseChanged(Transform& t) {
  // Only canvases are watched. A root canvas's pose is layout's to set, so a move of it is
  // undone at the next layout; a canvas below another is an element like any other.
  if (auto* canvas = t.gameObject().getComponent<Canvas>(); canvas && canvas->isRootCanvas()) canvas->markLayoutChanged();
}

void UiSystem::parentChanged(Transform& t, Transform* oldParent) {
  markLayoutChanged(t);
  if (oldParent) markLayoutChanged(*oldParent);
}

void UiSystem::activeChanged(GameObject& object) { markLayoutChanged(object.transform()); }

void UiSystem::enabledChanged(Behaviour& behaviour) { markLayoutChanged(behaviour.transform()); }

void UiSystem::componentAdded(Component& component) {
  // An element's own position, rotation and scale change nothing that layout computes: its
  // rect is in its own units, its children's are in theirs, and a move of its Transform is
  // taken into anchoredPosition when that is read (RectTransform.h). So only canvases watch
  // their Transforms.
  if (componentAs<Canvas>(&component)) component.transform().setWatched(true);
  markLayoutChanged(component.transform());
}

std::vector<Canvas*> UiSystem::canvasesInDrawOrder() const {
  std::vector<Canvas*> out;
  canvasesInDrawOrder(out);
  return out;
}

void UiSystem::canvasesInDrawOrder(std::vector<Canvas*>& out) const {
  world_.findObjectsOfType(out, false);
  std::erase_if(out, [](const Canvas* c) { return !c->enabled() || !c->isRootCanvas(); });
  // By layer order, creation order among equals; an insertion sort, as a screen has a handful of
  // canvases (and a stable sort would take a buffer from the heap).
  for (std::size_t i = 1; i < out.size(); ++i)
    for (std::size_t j = i; j > 0 && out[j]->layerOrder() < out[j - 1]->layerOrder(); --j) std::swap(out[j], out[j - 1]);
}

void UiSystem::collect(GameObject& object, Canvas& canvas, std::optional<Rect> clip,
                       std::vector<DrawItem>& out) const {
  if (!object.activeInTree() || object.isDestroyQueued()) return;
  if (auto* nested = object.getComponent<Canvas>(); nested && nested != &canvas && !nested->enabled()) return;
  for (const auto& component : object.components())
    if (Graphic* g = componentAs<Graphic>(component.get()); g && g->isDrawn()) out.push_back({g, &canvas, clip});
  if (auto* mask = object.getComponent<RectClip>(); mask && mask->enabled())
    if (auto* rt = object.getComponent<RectTransform>()) {
      const Rect r = rt->screenRect();
      clip = clip ? clip->intersect(r) : r;
    }
  for (Transform* child : object.transform().children()) collect(child->gameObject(), canvas, clip, out);
}

std::vector<UiSystem::DrawItem> UiSystem::drawList() const {
  std::vector<DrawItem> out;
  drawList(out);
  return out;
}

void UiSystem::drawList(std::vector<DrawItem>& out) const {
  out.clear();
  canvasesInDrawOrder(drawCanvases_);
  for (Canvas* canvas : drawCanvases_) collect(canvas->gameObject(), *canvas, std::nullopt, out);
}

Graphic* UiSystem::raycast(glm::vec2 screen) const {
  std::vector<DrawItem>& items = hitItems_;
  drawList(items);
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    Graphic* g = it->graphic;
    if (!g->takesPointer()) continue;
    if (it->clip && !it->clip->contains(screen)) continue;
    if (g->rectTransform()->containsScreenPoint(screen)) return g;
  }
  return nullptr;
}

Selectable* UiSystem::selectableAt(glm::vec2 screen) const {
  Graphic* g = raycast(screen);
  return g ? firstEnabledUpwards<Selectable>(*g) : nullptr;
}

void UiSystem::dispatch(const PointerEvent& event) {
  const glm::vec2 p = event.position;
  switch (event.phase) {
    case PointerPhase::Down: {
      Press press;
      press.downAt = p;
      if (Graphic* g = raycast(p)) {
        Selectable* sel = firstEnabledUpwards<Selectable>(*g);
        if (sel && sel->interactable()) {
          press.pressed = Ref<Selectable>(sel);
          world_.guarded(sel->gameObject(), "pointerDown", [&] { sel->pointerDown(p); });
        }
        if (!sel || !sel->followsDrag()) {
          if (ScrollRect* scroll = firstEnabledUpwards<ScrollRect>(*g)) {
            press.scroll = Ref<ScrollRect>(scroll);
            scroll->beginDrag(p);
          }
        }
      }
      presses_[event.pointerId] = std::move(press);
      break;
    }
    case PointerPhase::Move: {
      auto it = presses_.find(event.pointerId);
      if (it == presses_.end()) return;
      Press& press = it->second;
      Selectable* sel = press.pressed.get();
      if (sel && sel->followsDrag()) {
        world_.guarded(sel->gameObject(), "drag", [&] { sel->drag(p); });
      } else if (ScrollRect* scroll = press.scroll.get()) {
        if (sel && glm::distance(p, press.downAt) > kDragThreshold) {
          // The press became a scroll: the control under it lets go without a click.
          sel->pointerUp(p);
          press.pressed = nullptr;
        }
        scroll->drag(p);
      }
      break;
    }
    case PointerPhase::Up:
    case PointerPhase::Cancel: {
      auto it = presses_.find(event.pointerId);
      if (it == presses_.end()) return;
      const Press press = it->second;
      presses_.erase(it);
      if (Selectable* sel = press.pressed.get()) {
        sel->pointerUp(p);
        // A pointer taken away was never lifted over the control: no click.
        if (event.phase == PointerPhase::Up && selectableAt(p) == sel)
          world_.guarded(sel->gameObject(), "click", [&] { sel->click(); });
      }
      break;
    }
  }
}

Rect screenRectOf(GameObject& object) {
  if (auto* ui = object.world().system<UiSystem>()) ui->layoutChanged();
  const auto* rt = object.getComponent<RectTransform>();
  return rt ? rt->screenRect() : Rect{};
}

bool click(World& world, GameObject& object) {
  if (auto* ui = world.system<UiSystem>()) ui->layoutChanged();
  const auto* rt = object.getComponent<RectTransform>();
  if (!rt) {
    world.log().error("Cannot click '" + object.name() + "': it has no RectTransform");
    return false;
  }
  const glm::vec2 c = rt->screenRect().center();
  world.input().pushPointer({PointerPhase::Down, c, 0});
  world.input().pushPointer({PointerPhase::Up, c, 0});
  return true;
}

void dragPointer(World& world, glm::vec2 from, glm::vec2 to, int steps) {
  world.input().pushPointer({PointerPhase::Down, from, 0});
  steps = std::max(steps, 1);
  for (int i = 1; i <= steps; ++i)
    world.input().pushPointer({PointerPhase::Move, from + (to - from) * (static_cast<float>(i) / steps), 0});
  world.input().pushPointer({PointerPhase::Up, to, 0});
}

}  // namespace engine
