#include "engine/ui/RectViewport.h"

#include <glm/common.hpp>

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void RectViewport::describe(Describer& d) { d.field("cameras", cameras); }

void RectViewport::awake() {
  if (!getComponent<RectTransform>())
    world().log().error("RectViewport on '" + gameObject().name() +
                        "' has no RectTransform: its cameras keep their viewports");
}

void RectViewport::apply() {
  auto* rt = getComponent<RectTransform>();
  if (!rt) return;
  // The element as this frame will draw it: a shown panel or a new screen size is laid out first.
  if (auto* ui = world().system<UiSystem>()) ui->layoutChanged();
  const Rect r = rt->screenRect();
  const glm::vec2 screen = glm::max(glm::vec2(world().app().screenSize()), glm::vec2(1.0f));
  for (const auto& ref : cameras)
    if (Camera* camera = ref.get())
      camera->viewportRect = {r.x / screen.x, r.y / screen.y, r.width / screen.x, r.height / screen.y};
}

}  // namespace engine
