/*
 * Plays clips according to named boolean parameters. awake and setBool both end in refresh, which
 * compares each clip entry with its parameter and starts or stops the matching slot in running_.
 * advance then moves the time of the active slots and samples their bindings. Slots and entries
 * are paired by index, so the two lists must keep the same order.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Describe.h"
#include "engine/core/World.h"

namespace engine {

void Animator::Parameter::describe(Describer& d) {
  d.field("name", name);
  d.field("value", value);
}

void Animator::BoolClip::describe(Describer& d) {
  d.field("parameter", parameter);
  d.field("whenValue", whenValue);
  d.field("clip", clip);
}

void Animator::describe(Describer& d) {
  d.field("parameters", parameters);
  d.field("clips", clips);
}

void Animator::awake() {
  // Added parameters start as false, so an entry with whenValue false begins playing on awake.
  for (const BoolClip& c : clips)
    if (!c.parameter.empty() && !findParameter(c.parameter)) parameters.push_back({c.parameter, false});
  refresh();
}

void Animator::onEnable() {
  if (auto* system = world().system<AnimationSystem>()) system->add(*this);
  else world().log().error("Animator on '" + gameObject().name() + "' has no animation system to run it");
}

void Animator::onDisable() {
  if (auto* system = world().system<AnimationSystem>()) system->remove(*this);
}

Animator::Parameter* Animator::findParameter(std::string_view name) {
  for (Parameter& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

bool Animator::hasParameter(std::string_view name) const {
  for (const Parameter& p : parameters)
    if (p.name == name) return true;
  return false;
}

void Animator::setBool(std::string_view name, bool value) {
  Parameter* p = findParameter(name);
  if (!p) {
    world().log().error("Animator on '" + gameObject().name() + "' has no parameter '" + std::string(name) + "'");
    return;
  }
  p->value = value;
  refresh();
}

// An unknown name reads as false without an error line, unlike setBool.
bool Animator::getBool(std::string_view name) const {
  for (const Parameter& p : parameters)
    if (p.name == name) return p.value;
  return false;
}

void Animator::refresh() {
  running_.resize(clips.size());
  for (std::size_t i = 0; i < clips.size(); ++i) {
    const BoolClip& entry = clips[i];
    Running& r = running_[i];
    const bool wanted = entry.clip && getBool(entry.parameter) == entry.whenValue;
    // An entry whose state did not change is left alone, so setting true twice does not restart
    // its clip.
    if (wanted == r.active) continue;
    r.active = wanted;
    r.time = 0.0f;
    if (!wanted) continue;
    if (const auto* system = world().system<AnimationSystem>()) {
      // Binding again on each start picks up the current child objects and undriven values.
      // Problems are logged only the first time for a slot.
      r.binding.bind(entry.clip, gameObject(), system->properties(), world().log(), !r.reported);
      r.reported = true;
    }
  }
}

void Animator::advance(float deltaTime) {
  // Catches entries added or removed since the last refresh.
  if (running_.size() != clips.size()) refresh();
  for (std::size_t i = 0; i < running_.size() && i < clips.size(); ++i) {
    Running& r = running_[i];
    if (!r.active || !clips[i].clip) continue;
    const AnimationClip& c = *clips[i].clip;
    // The stored time is left unwrapped, so that ping-pong can tell the way out from the way back:
    // with length 2, time 3 samples at 1 on the return.
    r.time += deltaTime * speed_;
    const WrapMode mode = c.wrapMode() == WrapMode::Once ? WrapMode::ClampForever : c.wrapMode();
    r.binding.sample(wrapClipTime(r.time, c.length(), mode));
  }
}

}  // namespace engine
