#pragma once
// The table of properties an animation clip can drive, by name. A curve names a property such as
// "localPosition.x", "anchoredPosition.y" or "fillAmount"; the table says which component of the
// target object holds it and how to read and write it. Modules register their own properties:
//
//   engine::AnimatableProperties& props = engine::installAnimation(world).properties();
//   props.addFloat<Image>("fillAmount",
//                         [](const Image& i) { return i.fillAmount(); },
//                         [](Image& i, float v) { i.setFillAmount(v); });
//   props.addVec2<RectTransform>("anchoredPosition",           // "anchoredPosition.x" / ".y"
//                         [](const RectTransform& r) { return r.anchoredPosition(); },
//                         [](RectTransform& r, glm::vec2 v) { r.setAnchoredPosition(v); });
//   props.addColor<Image>("color", getColour, setColour);       // "color.r" / ".g" / ".b" / ".a"
//
// A property with several channels is written as a whole: channels a clip does not animate keep
// the values they had when the clip started playing, so animating only ".x" leaves ".y" alone.
// installAnimation (engine/anim/installAnimation.h) may be called any number of times and in any
// order with other modules; it returns the one animation system of the world.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"

namespace engine {

class Component;

inline constexpr std::size_t kMaxPropertyChannels = 4;
using PropertyValues = std::array<float, kMaxPropertyChannels>;

struct AnimatableProperty {
  std::string name;
  // Channel suffixes ("x", "y"...) addressed as "name.x"; empty for a single channel addressed by
  // the bare name.
  std::vector<std::string> channels;
  // The component of `target` that holds the property, or nullptr when it has none.
  std::function<Component*(GameObject& target)> find;
  std::function<void(Component&, PropertyValues&)> get;
  std::function<void(Component&, const PropertyValues&)> set;

  std::size_t channelCount() const { return channels.empty() ? 1 : channels.size(); }
};

// A curve's property name resolved against the table.
struct PropertyChannel {
  const AnimatableProperty* property = nullptr;
  std::size_t channel = 0;
};

class AnimatableProperties {
 public:
  // Registers (or replaces) a property. Prefer the typed helpers below.
  void add(AnimatableProperty property);

  template <class C, class Get, class Set>
  void addFloat(std::string name, Get get, Set set) {
    add(make<C>(std::move(name), {},
                [get](C& c, PropertyValues& v) { v[0] = static_cast<float>(get(c)); },
                [set](C& c, const PropertyValues& v) { set(c, v[0]); }));
  }
  template <class C, class Get, class Set>
  void addVec2(std::string name, Get get, Set set) {
    add(make<C>(std::move(name), {"x", "y"},
                [get](C& c, PropertyValues& v) {
                  const glm::vec2 g = get(c);
                  v[0] = g.x;
                  v[1] = g.y;
                },
                [set](C& c, const PropertyValues& v) { set(c, glm::vec2(v[0], v[1])); }));
  }
  template <class C, class Get, class Set>
  void addVec3(std::string name, Get get, Set set) {
    add(make<C>(std::move(name), {"x", "y", "z"},
                [get](C& c, PropertyValues& v) {
                  const glm::vec3 g = get(c);
                  v[0] = g.x;
                  v[1] = g.y;
                  v[2] = g.z;
                },
                [set](C& c, const PropertyValues& v) { set(c, glm::vec3(v[0], v[1], v[2])); }));
  }
  template <class C, class Get, class Set>
  void addColor(std::string name, Get get, Set set) {
    add(make<C>(std::move(name), {"r", "g", "b", "a"},
                [get](C& c, PropertyValues& v) {
                  const Color g = get(c);
                  v = {g.r, g.g, g.b, g.a};
                },
                [set](C& c, const PropertyValues& v) { set(c, Color{v[0], v[1], v[2], v[3]}); }));
  }

  // "localPosition.x" -> the property "localPosition", channel 0. Empty property when unknown.
  PropertyChannel resolve(std::string_view curveProperty) const;
  const AnimatableProperty* find(std::string_view name) const;
  std::vector<std::string> names() const;

 private:
  template <class C>
  static AnimatableProperty make(std::string name, std::vector<std::string> channels,
                                 std::function<void(C&, PropertyValues&)> get,
                                 std::function<void(C&, const PropertyValues&)> set) {
    AnimatableProperty p;
    p.name = std::move(name);
    p.channels = std::move(channels);
    p.find = [](GameObject& target) -> Component* { return findComponent<C>(target); };
    p.get = [get = std::move(get)](Component& c, PropertyValues& v) { get(static_cast<C&>(c), v); };
    p.set = [set = std::move(set)](Component& c, const PropertyValues& v) { set(static_cast<C&>(c), v); };
    return p;
  }
  template <class C>
  static Component* findComponent(GameObject& target) {
    if constexpr (std::is_same_v<C, Transform>) return &target.transform();
    else return target.getComponent<C>();
  }

  std::map<std::string, AnimatableProperty, std::less<>> properties_;
};

// The transform's own properties: "localPosition", "localEulerAngles", "localScale" (each .x .y .z)
// and "active" (the object's active flag: on when the value is above 0.5).
void registerTransformProperties(AnimatableProperties& properties);

}  // namespace engine
