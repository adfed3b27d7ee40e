#pragma once
// Tweens: move an object to a world position, or its local x to a value, over a duration of
// scaled game time, then call back once. A tween ends with its object: when the object is
// destroyed first, the tween is dropped without a callback.
//
//   kit::Tween::move(hand, target.position(), 3.0f).onComplete([] { ... });
//   kit::Tween::moveLocalX(strip, x - 970.0f, 0.5f, kit::Ease::Linear).onComplete(...);
//
// The world needs a TweenSystem (kit::installTween(world)); it advances every tween once
// a frame, after the behaviours' every-frame calls. A tween starts moving on the frame after it
// was made, from where its object stood when it was made.
#include <functional>
#include <memory>

#include <glm/vec3.hpp>

#include "kit/tween/Ease.h"

namespace engine {
class GameObject;
}

namespace kit {

struct TweenState;

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

  // Called once, after the object has reached its target. Replaces an earlier callback.
  TweenHandle& onComplete(std::function<void()> callback);
  // Stops the tween where it is; no callback.
  void kill();
  // Still running (not finished, killed or dropped).
  bool isActive() const;

 private:
  std::weak_ptr<TweenState> state_;
};

class Tween {
 public:
  static TweenHandle move(engine::GameObject& object, glm::vec3 target, float seconds, Ease ease = Ease::OutExpo);
  static TweenHandle moveLocalX(engine::GameObject& object, float targetX, float seconds,
                                Ease ease = Ease::OutExpo);
};

}  // namespace kit
