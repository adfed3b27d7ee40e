/*
 * Derives a ground speed from the change in position between frames and turns it into the playback
 * speed of a clip. awake() settles which Animation is used, update() measures, smooths and
 * compares the speed, and rest() runs once when the smoothed speed falls below the threshold.
 * `walking_` carries that state between frames.
 */
#include "kit/controller/WalkCycle.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/anim/Animation.h"
#include "engine/core/Describe.h"
#include "engine/core/World.h"

namespace kit {

void WalkCycle::describe(engine::Describer& d) {
  d.field("animation", animation);
  d.field("clip", clip);
  d.field("strideSpeed", strideSpeed);
  d.field("minSpeed", minSpeed);
}

void WalkCycle::awake() {
  if (!animation) animation = gameObject().getComponentInChildren<engine::Animation>(true);
  if (!animation) world().log().error("WalkCycle on '" + name() + "': there is no Animation to play");
}

std::string WalkCycle::clipName() const {
  if (!clip.empty()) return clip;
  engine::Animation* a = animation.get();
  return a && a->clip ? a->clip->name() : std::string();
}

void WalkCycle::update() {
  const glm::vec3 here = transform().position();
  const float dt = world().time().deltaTime();
  // The first update only records the position; measuring from the zero default of `last_` would
  // read the distance to the origin as one frame's movement.
  if (!seen_) {
    seen_ = true;
    last_ = here;
    return;
  }
  // A paused game steps a thousandth of the time: too little movement to read a pace from.
  if (dt < 1e-4f) return;
  // Height is left out, so falling straight down does not swing the legs.
  const glm::vec3 moved(here.x - last_.x, 0.0f, here.z - last_.z);
  last_ = here;
  const float now = glm::length(moved) / dt;
  // Eased over about a tenth of a second, so one uneven frame does not flick the legs.
  speed_ += (now - speed_) * std::min(1.0f, dt * 12.0f);

  engine::Animation* a = animation.get();
  if (!a) return;
  const std::string name = clipName();
  if (name.empty()) return;
  if (speed_ >= minSpeed) {
    if (!a->isPlaying(name)) a->play(name);
    // At a stride speed of 1.2, moving at 1.8 gives playback speed 1.5; the 0.01 floor prevents
    // division by zero.
    if (engine::AnimationState* s = a->findState(name)) s->setSpeed(speed_ / std::max(strideSpeed, 0.01f));
    walking_ = true;
  } else if (walking_) {
    rest();
  }
}

void WalkCycle::rest() {
  walking_ = false;
  engine::Animation* a = animation.get();
  const std::string name = clipName();
  engine::AnimationState* s = a ? a->findState(name) : nullptr;
  if (!s) return;
  s->setTime(0.0f);
  if (!a->isPlaying(name)) a->play(name);
  // Sampled between play() and stop(), so the pose at time 0 is applied while the clip still
  // plays.
  a->sample();
  a->stop(name);
}

}  // namespace kit
