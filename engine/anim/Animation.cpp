/*
 * Holds one state per clip name and moves the playing ones through time. onEnable hands the
 * component to the AnimationSystem, play binds a state to the object's properties and enables it,
 * and advance moves the time, writes the pose and raises onEnd.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Describe.h"
#include "engine/core/World.h"

namespace engine {

void Animation::describe(Describer& d) {
  d.field("clip", clip);
  d.field("clips", clips);
  d.field("playOnStart", playOnStart);
  d.field("onEnd", onEnd);
  // The ops point at wrappers with a single signature, as the address of the overloaded play or
  // stop would be ambiguous.
  d.op("play", &Animation::playDefault);
  d.op("playClip", &Animation::playClip);
  d.op("stop", &Animation::stopAll);
}

void Animation::buildStates() {
  if (built_) return;
  built_ = true;
  if (clip) addClip(clip);
  for (const auto& c : clips)
    if (c) addClip(c);
}

void Animation::addClip(std::shared_ptr<AnimationClip> newClip) {
  if (!newClip) return;
  built_ = true;
  for (auto& s : states_) {
    if (s->name() == newClip->name()) {
      // Re-adding the same clip keeps its state and time. A different clip under that name gets a
      // fresh state, and pointers to the old one are no longer valid.
      if (s->clip() != newClip) s = std::make_unique<AnimationState>(std::move(newClip));
      return;
    }
  }
  states_.push_back(std::make_unique<AnimationState>(std::move(newClip)));
}

void Animation::awake() { buildStates(); }

void Animation::onEnable() {
  if (auto* system = world().system<AnimationSystem>()) system->add(*this);
  else world().log().error("Animation on '" + gameObject().name() + "' has no animation system to run it");
  // Runs on every enable, not just the first. Testing clip here avoids the error line play would
  // log without one.
  if (playOnStart && clip) play();
}

void Animation::onDisable() {
  // The states keep their flags and times, so a playing clip stays marked as playing while
  // disabled.
  if (auto* system = world().system<AnimationSystem>()) system->remove(*this);
}

AnimationState* Animation::findState(std::string_view clipName) {
  // Builds on demand, so a lookup also works before awake.
  buildStates();
  for (auto& s : states_)
    if (s->name() == clipName) return s.get();
  return nullptr;
}

AnimationState* Animation::state(std::string_view clipName) {
  AnimationState* s = findState(clipName);
  if (!s) world().log().error("Animation on '" + gameObject().name() + "' has no clip '" + std::string(clipName) + "'");
  return s;
}

bool Animation::play() {
  if (!clip) {
    world().log().error("Animation on '" + gameObject().name() + "' has no default clip to play");
    return false;
  }
  return play(clip->name());
}

bool Animation::play(std::string_view clipName) {
  AnimationState* target = state(clipName);
  if (!target) return false;
  for (auto& s : states_) {
    // The target is skipped to keep its time. Clips already stopped keep theirs too, so a time set
    // in advance survives another clip's play.
    if (s.get() == target || !s->enabled_) continue;
    s->enabled_ = false;
    s->time_ = 0.0f;
  }
  bindState(*target);
  target->enabled_ = true;
  return true;
}

void Animation::bindState(AnimationState& s) {
  const auto* system = world().system<AnimationSystem>();
  if (!system) return;
  s.binding_.bind(s.clip_, gameObject(), system->properties(), world().log(), !s.bindingReported_);
  s.bindingReported_ = true;
}

void Animation::stop() {
  for (auto& s : states_) {
    s->enabled_ = false;
    s->time_ = 0.0f;
  }
}

void Animation::stop(std::string_view clipName) {
  if (AnimationState* s = state(clipName)) {
    s->enabled_ = false;
    s->time_ = 0.0f;
  }
}

bool Animation::isPlaying() const {
  for (const auto& s : states_)
    if (s->enabled_) return true;
  return false;
}

bool Animation::isPlaying(std::string_view clipName) const {
  for (const auto& s : states_)
    if (s->name() == clipName) return s->enabled_;
  return false;
}

void Animation::sampleState(AnimationState& s) {
  s.binding_.sample(wrapClipTime(s.time_, s.length(), s.wrapMode_));
}

void Animation::sample() {
  for (auto& s : states_)
    if (s->enabled_) sampleState(*s);
}

void Animation::advance(float deltaTime) {
  std::vector<std::string> ended;
  // Index loop: a property setter may not add clips, but keep it safe against growth anyway.
  for (std::size_t i = 0; i < states_.size(); ++i) {
    AnimationState& s = *states_[i];
    if (!s.enabled_) continue;
    s.time_ += deltaTime * s.speed_;
    bool finished = false;
    if (s.wrapMode_ == WrapMode::Once) {
      const float length = s.length();
      // Time is clamped before sampling so the pose written is the exact end: length 2, time 1.9,
      // speed 1 and a step of 0.2 give 2.1, cut to 2. Backwards the end is 0, so a clip started at
      // 0 with a negative speed finishes on its first step.
      if (s.speed_ >= 0.0f && s.time_ >= length) {
        s.time_ = length;
        finished = true;
      } else if (s.speed_ < 0.0f && s.time_ <= 0.0f) {
        s.time_ = 0.0f;
        finished = true;
      }
    }
    sampleState(s);
    if (finished) {
      s.enabled_ = false;
      s.time_ = 0.0f;
      ended.push_back(s.name());
    }
  }
  // Handlers run after the loop because they may play, stop or add clips, or destroy this
  // component. The names are copies, and self is tested before each call for that last case.
  const Ref<Animation> self(this);
  for (const std::string& name : ended) {
    if (!self) return;
    onEnd.invoke(Value(name));
  }
}

}  // namespace engine
