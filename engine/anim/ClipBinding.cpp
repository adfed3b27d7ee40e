/*
 * Connects a clip's curves to components below a root object and writes their values. bind looks
 * up the property, child and component of each curve and groups curves that share a component and
 * property into one target. sample then evaluates each target's curves and writes the property
 * once. Before the first bind there are no targets and sample does nothing.
 */
#include "engine/anim/ClipBinding.h"

#include "engine/core/Transform.h"
#include "engine/services/Log.h"

namespace engine {

GameObject* findChildByPath(GameObject& root, std::string_view path) {
  Transform* at = &root.transform();
  while (!path.empty() && at) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "A//B" and "/A/B" both lead to the same object as "A/B".
    if (part.empty()) continue;
    at = at->find(part);
  }
  return at ? &at->gameObject() : nullptr;
}

bool ClipBinding::bind(std::shared_ptr<const AnimationClip> clip, GameObject& root,
                       const AnimatableProperties& properties, Log& log, bool report) {
  clip_ = std::move(clip);
  // The targets of the last binding are taken again in order, channel lists and all: a clip
  // bound anew each time it plays (a walk cycle starting and stopping) allocates nothing.
  std::size_t used = 0;
  // Drops the targets that this binding did not take over; their curve pointers belong to the
  // previous clip, which may be gone.
  auto keepUsed = [&] { targets_.erase(targets_.begin() + static_cast<std::ptrdiff_t>(used), targets_.end()); };
  if (!clip_) {
    keepUsed();
    return true;
  }
  bool complete = true;
  auto skip = [&](const AnimationCurve& curve, const std::string& why) {
    complete = false;
    if (report)
      log.error("Animation clip '" + clip_->name() + "' on '" + root.name() + "': curve \"" + curve.property +
                "\" at path \"" + curve.path + "\" " + why);
  };
  for (const AnimationCurve& curve : clip_->curves()) {
    const PropertyChannel channel = properties.resolve(curve.property);
    if (!channel.property) {
      skip(curve, "names no animatable property");
      continue;
    }
    GameObject* object = findChildByPath(root, curve.path);
    if (!object) {
      skip(curve, "names no child object");
      continue;
    }
    Component* component = channel.property->find(*object);
    if (!component) {
      skip(curve, "targets an object without the component that holds it");
      continue;
    }
    Target* target = nullptr;
    // Only the first used entries belong to this binding. Curves for x and y of one property on
    // one component share a target with two channels.
    for (std::size_t i = 0; i < used; ++i)
      if (targets_[i].component.get() == component && targets_[i].property == channel.property) target = &targets_[i];
    if (!target) {
      if (used == targets_.size()) targets_.emplace_back();
      target = &targets_[used++];
      target->component = Ref<Component>(component);
      target->property = channel.property;
      target->base = {};
      target->channels.clear();
      // Read once, when the target is taken, as the starting values for each sample.
      channel.property->get(*component, target->base);
    }
    // Points into the clip's own curve list, which clip_ keeps alive. Adding a curve to the clip
    // after binding can move that list and leave these pointers dangling.
    target->channels.emplace_back(channel.channel, &curve);
  }
  keepUsed();
  return complete;
}

void ClipBinding::sample(float clipTime) const {
  for (const Target& t : targets_) {
    Component* c = t.component.get();
    if (!c) continue;
    PropertyValues values = t.base;
    // Later curves overwrite earlier ones on the same channel.
    for (const auto& [index, curve] : t.channels) values[index] = curve->evaluate(clipTime);
    t.property->set(*c, values);
  }
}

}  // namespace engine
