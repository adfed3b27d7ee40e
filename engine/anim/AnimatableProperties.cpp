/*
 * Keeps the table that turns a curve's property name into a registered property and a channel
 * index, and fills in the transform's own entries. Lookups return pointers into the map, which
 * later additions do not move.
 */
#include "engine/anim/AnimatableProperties.h"

#include "engine/core/Transform.h"

namespace engine {

void AnimatableProperties::add(AnimatableProperty property) {
  // The key is copied first because property is moved from below. A name already present is
  // overwritten in place, so pointers to it then see the new entry.
  std::string name = property.name;
  properties_[std::move(name)] = std::move(property);
}

const AnimatableProperty* AnimatableProperties::find(std::string_view name) const {
  auto it = properties_.find(name);
  return it == properties_.end() ? nullptr : &it->second;
}

// The bare name is tried first and fits only properties without channels: "active" gives channel
// 0, "localPosition" alone gives nothing. Otherwise the last dot splits the name, so
// "localPosition.y" finds "localPosition" and channel 1.
PropertyChannel AnimatableProperties::resolve(std::string_view curveProperty) const {
  if (const AnimatableProperty* p = find(curveProperty); p && p->channels.empty()) return {p, 0};
  const auto dot = curveProperty.rfind('.');
  if (dot == std::string_view::npos) return {};
  const AnimatableProperty* p = find(curveProperty.substr(0, dot));
  if (!p) return {};
  const std::string_view suffix = curveProperty.substr(dot + 1);
  for (std::size_t i = 0; i < p->channels.size(); ++i)
    if (p->channels[i] == suffix) return {p, i};
  return {};
}

std::vector<std::string> AnimatableProperties::names() const {
  std::vector<std::string> out;
  for (const auto& [name, p] : properties_) {
    if (p.channels.empty()) out.push_back(name);
    for (const auto& c : p.channels) out.push_back(name + "." + c);
  }
  return out;
}

void registerTransformProperties(AnimatableProperties& properties) {
  properties.addVec3<Transform>(
      "localPosition", [](const Transform& t) { return t.localPosition(); },
      [](Transform& t, glm::vec3 v) { t.setLocalPosition(v); });
  properties.addVec3<Transform>(
      "localEulerAngles", [](const Transform& t) { return t.localEulerAngles(); },
      [](Transform& t, glm::vec3 v) { t.setLocalEulerAngles(v); });
  properties.addVec3<Transform>(
      "localScale", [](const Transform& t) { return t.localScale(); },
      [](Transform& t, glm::vec3 v) { t.setLocalScale(v); });
  properties.addFloat<Transform>(
      "active", [](const Transform& t) { return t.gameObject().activeLocally() ? 1.0f : 0.0f; },
      [](Transform& t, float v) {
        // Exactly 0.5 counts as off. setActive is called on a change alone, as sampling may write
        // the same value repeatedly.
        const bool on = v > 0.5f;
        if (t.gameObject().activeLocally() != on) t.gameObject().setActive(on);
      });
}

}  // namespace engine
