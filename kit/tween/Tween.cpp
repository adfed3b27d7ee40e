/*
 * Builds tween records and hands them to the world's TweenSystem, which does the moving. Both
 * factories read the object's position at the call and go through start(), which logs an error and
 * returns an empty handle when the world has no such system. A handle refers to its record weakly,
 * so once the record is gone its calls do nothing.
 */
#include "kit/tween/Tween.h"

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "kit/tween/TweenSystem.h"

namespace kit {

TweenHandle& TweenHandle::onComplete(std::function<void()> callback) {
  if (auto s = state_.lock()) s->onComplete = std::move(callback);
  return *this;
}

void TweenHandle::kill() {
  if (auto s = state_.lock()) {
    // Only marks the record; TweenSystem::update() skips it and erases it after its walk.
    s->finished = true;
    s->onComplete = nullptr;
  }
}

bool TweenHandle::isActive() const {
  auto s = state_.lock();
  return s && !s->finished && s->object;
}

namespace {

TweenHandle start(engine::GameObject& object, TweenKind kind, glm::vec3 from, glm::vec3 to, float seconds,
                  Ease ease) {
  engine::World& world = object.world();
  auto* system = world.system<TweenSystem>();
  if (!system) {
    world.log().error("Tween of '" + object.name() +
                      "' not started: the world has no TweenSystem (call kit::installTween)");
    return {};
  }
  // NaN, infinity and negative durations become 0, which update() treats as already complete.
  if (!std::isfinite(seconds) || seconds < 0.0f) {
    world.log().error("Tween of '" + object.name() + "' has an invalid duration " + std::to_string(seconds) +
                      "; it finishes at once");
    seconds = 0.0f;
  }
  auto state = std::make_shared<TweenState>();
  state->object.reset(&object);
  state->kind = kind;
  state->ease = ease;
  state->from = from;
  state->to = to;
  state->duration = seconds;
  state->createdFrame = world.time().frameCount();
  return system->add(std::move(state));
}

}  // namespace

TweenHandle Tween::move(engine::GameObject& object, glm::vec3 target, float seconds, Ease ease) {
  return start(object, TweenKind::WorldPosition, object.transform().position(), target, seconds, ease);
}

TweenHandle Tween::moveLocalX(engine::GameObject& object, float targetX, float seconds, Ease ease) {
  const glm::vec3 local = object.transform().localPosition();
  // Only x is animated for LocalX; y and z just fill the vector.
  return start(object, TweenKind::LocalX, local, glm::vec3(targetX, local.y, local.z), seconds, ease);
}

}  // namespace kit
