#include "kit/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace kit {

float evaluateEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::OutExpo:
      // 2^(-10t) never reaches 0; t == 1 is handled above so the curve still lands on 1.
      return t <= 0.0f ? 0.0f : 1.0f - std::pow(2.0f, -10.0f * t);
  }
  return t;
}

}  // namespace kit
