/*
 * Gives UI tests short ways to build canvases and elements and to advance time. A test sets the
 * screen size, makes a canvas, hangs elements below it and calls frame() to step the world by a
 * sixtieth of a second. The `ui` pointer refers to a system held by `world`, so it is good only as
 * long as the fixture is.
 */
#pragma once
// A world with the UI installed, a screen of a chosen size and helpers that build elements.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/installUi.h"

namespace uitest {

// The defaults describe a 100 x 100 element centred on its parent.
struct Layout {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 position{0.0f};
  glm::vec2 size{100.0f};
};

class UiFixture : public ::testing::Test {
 protected:
  // The UI has to be installed first, because the lookup that follows asks the world for the
  // UiSystem.
  UiFixture() {
    engine::installUi(world);
    ui = world.system<engine::UiSystem>();
  }

  void setScreen(int w, int h) { world.app().setScreenSize({w, h}); }

  engine::GameObject& makeCanvas(const std::string& name = "Canvas", int layerOrder = 0,
                                 glm::vec2 reference = {1920, 1080}, float match = 0.5f) {
    auto& go = world.createObject(name);
    go.addComponent<engine::RectTransform>();
    auto& canvas = go.addComponent<engine::Canvas>();
    canvas.setLayerOrder(layerOrder);
    auto& scaler = go.addComponent<engine::CanvasScaler>();
    scaler.setReferenceResolution(reference);
    scaler.setMatchWidthOrHeight(match);
    return go;
  }

  engine::GameObject& makeElement(const std::string& name, engine::GameObject& parent, const Layout& l = {}) {
    auto& go = world.createObject(name, &parent);
    auto& rt = go.addComponent<engine::RectTransform>();
    rt.setAnchors(l.anchorMin, l.anchorMax);
    rt.setPivot(l.pivot);
    // The size is added to the span between the anchors: with both anchors at one point it is the
    // full size, and with anchors {0, 0} and {1, 1} a size of {0, 0} fills the parent.
    rt.setSizeOffset(l.size);
    rt.setAnchoredPosition(l.position);
    return go;
  }

  engine::Image& makeImage(const std::string& name, engine::GameObject& parent, const Layout& l = {}) {
    return makeElement(name, parent, l).addComponent<engine::Image>();
  }

  // Dereferences the lookup directly, so the object must have a RectTransform, as those from
  // makeElement do.
  static engine::RectTransform& rectOf(engine::GameObject& go) { return *go.getComponent<engine::RectTransform>(); }
  void frame() { world.step(1.0f / 60.0f); }

  engine::World world;
  engine::UiSystem* ui = nullptr;
};

}  // namespace uitest
