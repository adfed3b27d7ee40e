#pragma once
// Lays out the canvases and hands pointer events to the controls under the pointer.
//
// Layout runs at the end of every frame (before drawing), and at the start of a frame that has
// pointer events (before they are handled) or a new screen size, each time only for the root
// canvases that something changed since their last layout (Canvas::needsLayout); RectTransform
// setters also re-resolve at once. After layout every UI
// element's Transform world position is its pivot's position in screen pixels, origin at the
// lower left, so 2D colliders on the UI plane and code that puts an element at a screen point
// (transform().setPosition({x, y, 0})) agree with what is drawn.
//
// Order: enabled root canvases by layerOrder (then creation), and inside a canvas the
// hierarchy order, children over their parent and later siblings over earlier ones. The pointer
// goes to the topmost pointer-taking graphic under it (inactive objects, disabled graphics and
// parts clipped by a RectClip are skipped); the control that takes it is the first enabled
// Selectable on that graphic's object or above it.
#include <map>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/HierarchyWatcher.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/services/Application.h"
#include "engine/services/Input.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class ScrollRect;
class Selectable;
class World;

// Watches the world's objects: a change that can move a laid-out element marks its root canvas
// (markLayoutChanged in Canvas.h).
class UiSystem : public System, public HierarchyWatcher {
 public:
  struct DrawItem {
    Graphic* graphic;
    Canvas* canvas;                // the root canvas it is drawn on
    std::optional<Rect> clip;      // screen-pixel clip from RectClip ancestors
  };

  explicit UiSystem(World& world);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  void beginFrame() override;
  void endFrame() override;

  // Lays out every root canvas now (active or not).
  void layout();
  // Lays out the root canvases that need it: those marked since their last layout, and every
  // one when the screen's size changed.
  void layoutChanged();

  void poseChanged(Transform& t) override;
  void parentChanged(Transform& t, Transform* oldParent) override;
  void activeChanged(GameObject& object) override;
  void enabledChanged(Behaviour& behaviour) override;
  void componentAdded(Component& component) override;
  // Enabled root canvases on active objects, bottom first.
  std::vector<Canvas*> canvasesInDrawOrder() const;
  // Every drawn graphic, bottom first.
  std::vector<DrawItem> drawList() const;
  // The same two into `out` (cleared first), which keeps its capacity from one frame to the next.
  void canvasesInDrawOrder(std::vector<Canvas*>& out) const;
  void drawList(std::vector<DrawItem>& out) const;
  // The topmost pointer-taking graphic under a screen point, or nullptr.
  Graphic* raycast(glm::vec2 screen) const;
  // The control that a press at this point would reach, or nullptr.
  Selectable* selectableAt(glm::vec2 screen) const;

  // Handles one pointer event now (the frame's events come from Input in beginFrame).
  void dispatch(const PointerEvent& event);

 private:
  struct Press {
    Ref<Selectable> pressed;
    Ref<ScrollRect> scroll;
    glm::vec2 downAt{0.0f};
  };
  void collect(GameObject& object, Canvas& canvas, std::optional<Rect> clip, std::vector<DrawItem>& out) const;

  World& world_;
  std::map<int, Press> presses_;
  std::vector<Canvas*> canvases_;  // layout's lookup, kept so that a frame allocates nothing
  // The same for the frame's pointer events and the hit test's draw list.
  std::vector<PointerEvent> events_;
  mutable std::vector<Canvas*> drawCanvases_;
  mutable std::vector<DrawItem> hitItems_;
  glm::ivec2 laidOutFor_{-1, -1};  // the screen size of the last layout
  SafeArea laidOutSafe_;           // and its safe-area inset
};

// Test helpers. Both lay out first what changed since the last layout.
// The element's screen-pixel bounding box (empty when it has no RectTransform).
Rect screenRectOf(GameObject& object);
// Queues a pointer press and release at the element's centre; the next world step delivers
// them, to whatever is topmost there. False (with an error line) when the object has no
// RectTransform.
bool click(World& world, GameObject& object);
// Queues a press at `from`, `steps` moves towards `to`, and a release at `to`.
void dragPointer(World& world, glm::vec2 from, glm::vec2 to, int steps = 4);

}  // namespace engine
