#include "desktop/RedrawPolicy.h"

namespace desktop {

RedrawPlan RedrawPolicy::plan(const FrameSignature& scene, const FrameSignature& canvases, bool dimmed, float delta,
                              float gameDelta, bool mustPresent) {
  backdropAge_ += delta;
  backdropGameAge_ += gameDelta;
  RedrawPlan plan;
  if (redrawAll_) {
    lastScene_ = scene;
    return plan;
  }
  // The backdrop stands for this frame's scene when it shows exactly that scene, or, behind a
  // dimming dialog, when it is recent enough.
  const bool recent = backdropGameAge_ < kDimmedGameInterval && backdropAge_ < kDimmedRealInterval;
  const bool useBackdrop = backdropKept_ && (scene == backdropScene_ || (dimmed && recent));
  const FrameSignature& showing = useBackdrop ? backdropScene_ : scene;
  if (!mustPresent && presented_ && canvases == shownCanvases_ && showing == shownScene_) {
    plan.redraw = Redraw::Nothing;
    lastScene_ = scene;
    return plan;
  }
  if (useBackdrop) {
    plan.redraw = Redraw::Canvases;
  } else {
    plan.redraw = Redraw::Everything;
    // A scene that stayed the same for two frames is likely to stay; one behind a dialog is
    // shown from the backdrop until the next low-rate picture.
    plan.keepBackdrop = dimmed || scene == lastScene_;
    if (plan.keepBackdrop) {
      backdropScene_ = scene;
      backdropKept_ = true;
      backdropAge_ = 0.0f;
      backdropGameAge_ = 0.0f;
    }
  }
  shownScene_ = useBackdrop ? backdropScene_ : scene;
  shownCanvases_ = canvases;
  presented_ = true;
  lastScene_ = scene;
  return plan;
}

}  // namespace desktop
