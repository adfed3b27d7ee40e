#include "engine/ui/installUi.h"

#include "engine/anim/AnimatableProperties.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageLoading.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VideoPlayer.h"

namespace engine {

void registerUiComponents(ComponentRegistry& registry) {
  registry.add<RectTransform>("RectTransform");
  registry.add<Canvas>("Canvas");
  registry.add<CanvasScaler>("CanvasScaler");
  registry.add<Image>("Image");
  registry.add<Text>("Text");
  registry.add<Button>("Button");
  registry.add<Toggle>("Toggle");
  registry.add<ToggleGroup>("ToggleGroup");
  registry.add<Scrollbar>("Scrollbar");
  registry.add<Slider>("Slider");
  registry.add<ScrollRect>("ScrollRect");
  registry.add<RectMask2D>("RectMask2D");
  registry.add<VideoPlayer>("VideoPlayer");
}

void installUi(World& world) {
  if (!world.system<UiSystem>()) world.addSystem<UiSystem>(world);
  registerImageLoaders(world.assets());

  AnimatableProperties& props = installAnimation(world).properties();
  props.addVec2<RectTransform>(
      "anchoredPosition", [](const RectTransform& r) { return r.anchoredPosition(); },
      [](RectTransform& r, glm::vec2 v) { r.setAnchoredPosition(v); });
  props.addVec2<RectTransform>(
      "sizeDelta", [](const RectTransform& r) { return r.sizeDelta(); },
      [](RectTransform& r, glm::vec2 v) { r.setSizeDelta(v); });
  props.addColor<Graphic>(
      "color", [](const Graphic& g) { return g.color(); }, [](Graphic& g, const Color& c) { g.setColor(c); });
  props.addFloat<Image>(
      "fillAmount", [](const Image& i) { return i.fillAmount(); }, [](Image& i, float v) { i.setFillAmount(v); });
}

}  // namespace engine
