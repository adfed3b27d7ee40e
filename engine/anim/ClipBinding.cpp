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
    if (part.empty()) continue;
    at = at->find(part);
  }
  return at ? &at->gameObject() : nullptr;
}

bool ClipBinding::bind(std::shared_ptr<const AnimationClip> clip, GameObject& root,
                       const AnimatableProperties& properties, Log& log, bool report) {
  clip_ = std::move(clip);
  targets_.clear();
  if (!clip_) return true;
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
    for (Target& t : targets_)
      if (t.component.get() == component && t.property == channel.property) target = &t;
    if (!target) {
      targets_.push_back(Target{Ref<Component>(component), channel.property, {}, {}});
      target = &targets_.back();
      channel.property->get(*component, target->base);
    }
    target->channels.emplace_back(channel.channel, &curve);
  }
  return complete;
}

void ClipBinding::sample(float clipTime) const {
  for (const Target& t : targets_) {
    Component* c = t.component.get();
    if (!c) continue;
    PropertyValues values = t.base;
    for (const auto& [index, curve] : t.channels) values[index] = curve->evaluate(clipTime);
    t.property->set(*c, values);
  }
}

}  // namespace engine
