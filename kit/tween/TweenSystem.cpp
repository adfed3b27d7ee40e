/*
 * Steps the tweens in the order they were added and erases finished ones after the walk.
 * Completion callbacks run inside that walk, so add() diverts new tweens to incoming_ while
 * updating_ is set, and tweens_ does not grow under the loop.
 */
#include "kit/tween/TweenSystem.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/World.h"

namespace kit {

TweenHandle TweenSystem::add(std::shared_ptr<TweenState> tween) {
  // The handle is made first, because the move below empties the pointer.
  TweenHandle handle{tween};
  (updating_ ? incoming_ : tweens_).push_back(std::move(tween));
  return handle;
}

void TweenSystem::apply(TweenState& t, float fraction) {
  engine::GameObject* go = t.object.get();
  if (!go) return;
  const float k = evaluateEase(t.ease, fraction);
  engine::Transform& tr = go->transform();
  if (t.kind == TweenKind::WorldPosition) {
    // The end uses the target itself, so no rounding from the mix remains.
    tr.setPosition(fraction >= 1.0f ? t.to : glm::mix(t.from, t.to, k));
  } else {
    // Reading the current position keeps changes made to y and z during the tween.
    glm::vec3 local = tr.localPosition();
    local.x = fraction >= 1.0f ? t.to.x : glm::mix(t.from.x, t.to.x, k);
    tr.setLocalPosition(local);
  }
}

void TweenSystem::update() {
  const float dt = world_.time().deltaTime();
  const auto frame = world_.time().frameCount();
  updating_ = true;
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    std::shared_ptr<TweenState> t = tweens_[i];  // a callback may kill or add tweens
    if (t->finished) continue;
    engine::GameObject* go = t->object.get();
    if (!go || go->isDestroyQueued()) {
      t->finished = true;  // the object went first: dropped without a callback
      t->onComplete = nullptr;
      continue;
    }
    if (t->createdFrame == frame) continue;
    t->elapsed += dt;
    // Half a second into a two second tween gives 0.25; a zero duration skips the division.
    const float fraction = t->duration <= 0.0f ? 1.0f : std::min(t->elapsed / t->duration, 1.0f);
    apply(*t, fraction);
    if (fraction >= 1.0f) {
      t->finished = true;
      // Taken out of the record before it runs, so it is called at most once.
      auto callback = std::move(t->onComplete);
      t->onComplete = nullptr;
      if (callback) world_.guarded(*go, "tween callback", callback);
    }
  }
  updating_ = false;
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->finished; }),
                tweens_.end());
  for (auto& t : incoming_) tweens_.push_back(std::move(t));
  incoming_.clear();
}

}  // namespace kit
