/*
 * Sets up the UI in a world: two systems, the image loaders, and the getter and setter pairs
 * through which animation reads and writes UI values. A UiSystem that is already in the world,
 * however it got there, ends the call before any of the rest, so nothing is registered twice.
 */
#include "engine/ui/installUi.h"

#include "engine/anim/AnimatableProperties.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/installAnimation.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageLoading.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextCatalog.h"
#include "engine/ui/UiSystem.h"

namespace engine {

UiSystem& installUi(World& world) {
  if (auto* existing = world.system<UiSystem>()) return *existing;
  auto& system = world.addSystem<UiSystem>(world);
  world.addSystem<TextCatalog>(world);
  registerImageLoaders(world.assets());

  AnimatableProperties& props = installAnimation(world).properties();
  // Animated values go through the setters rather than into fields, so a RectTransform re-resolves
  // at once, just as when code moves it.
  props.addVec2<RectTransform>(
      "anchoredPosition", [](const RectTransform& r) { return r.anchoredPosition(); },
      [](RectTransform& r, glm::vec2 v) { r.setAnchoredPosition(v); });
  props.addVec2<RectTransform>(
      "sizeOffset", [](const RectTransform& r) { return r.sizeOffset(); },
      [](RectTransform& r, glm::vec2 v) { r.setSizeOffset(v); });
  props.addColor<Graphic>(
      "color", [](const Graphic& g) { return g.color(); }, [](Graphic& g, const Color& c) { g.setColor(c); });
  props.addFloat<Image>(
      "fillAmount", [](const Image& i) { return i.fillAmount(); }, [](Image& i, float v) { i.setFillAmount(v); });
  return system;
}

}  // namespace engine
