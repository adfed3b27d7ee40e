/*
 * Ties UI component types to the strings by which scene data names them, one registry entry per
 * type.
 */
#include "engine/ui/registerUiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectViewport.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/ShrinkToFit.h"
#include "engine/ui/TallScreenAnchors.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VideoPlayer.h"

namespace engine {

// The string is independent of the C++ name: a class can be renamed freely while its string stays,
// but changing a string cuts off the scene files that use it. A new component needs its entry here
// before scenes can name it through this registry. ToggleGroup has an entry of its own although it
// shares Toggle.h.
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
  registry.add<RectClip>("RectClip");
  registry.add<VideoPlayer>("VideoPlayer");
  registry.add<RowLayout>("RowLayout");
  registry.add<ShrinkToFit>("ShrinkToFit");
  registry.add<TallScreenAnchors>("TallScreenAnchors");
  registry.add<RectViewport>("RectViewport");
}

}  // namespace engine
