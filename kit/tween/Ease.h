#pragma once
// Easing curves: map the elapsed fraction of a tween (0..1) to the fraction of the way covered.
namespace kit {

enum class Ease {
  Linear,
  OutQuad,
  InOutQuad,
  OutExpo,  // fast start, long soft landing; the default of every tween
};

// Exactly 0 at 0 and exactly 1 at 1 for every curve, so a finished tween sits on its target.
float evaluateEase(Ease ease, float t);

}  // namespace kit
