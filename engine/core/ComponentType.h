#pragma once
// What the engine knows of a component type: how to make one, and which lifecycle calls it
// overrides (only those are dispatched every frame).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"

namespace engine {

struct ComponentType {
  std::type_index type;
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
  bool isBehaviour = false;
  bool hasUpdate = false;
  bool hasFixedUpdate = false;
  bool hasLateUpdate = false;
  bool hasTriggerCallbacks = false;  // overrides any of the onTrigger... callbacks
  // What lookups have learnt of this C++ type: by lookup key (lookupKeyOf), 1 when a component
  // of this type is a T, 0 when it is not, -1 not asked yet. A fact about the two C++ types, the
  // same in every world, so one table serves all.
  mutable std::vector<std::int8_t> isA;
};

// A small number per type that components are looked up as (a component type, a base, or an
// interface a component also implements), handed out in order of first use.
std::uint32_t newLookupKey();
template <class T>
std::uint32_t lookupKeyOf() {
  static const std::uint32_t key = newLookupKey();
  return key;
}

// `c` as a T, or nullptr. The first time a type is asked about a given T one dynamic_cast
// answers; after that a hit or a miss costs one table read (and a hit on a class that is not a
// Component, reached by a cross-cast, a dynamic_cast that is known to succeed).
template <class T>
T* componentAs(Component* c) {
  if (!c) return nullptr;
  const ComponentType* type = c->type();
  if (!type) return dynamic_cast<T*>(c);
  const std::uint32_t key = lookupKeyOf<T>();
  if (key >= type->isA.size()) type->isA.resize(key + 1, -1);
  std::int8_t& known = type->isA[key];
  if (known < 0) known = dynamic_cast<T*>(c) != nullptr ? 1 : 0;
  if (known == 0) return nullptr;
  if constexpr (std::is_base_of_v<Component, T>)
    return static_cast<T*>(c);
  else
    return dynamic_cast<T*>(c);
}

// One immutable record per C++ type. Overrides must be public to be seen here.
template <class T>
const ComponentType& componentTypeOf() {
  static const ComponentType type = [] {
    ComponentType t{std::type_index(typeid(T)), {}, false, false, false, false, false, {}};
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      t.create = [] { return std::unique_ptr<Component>(new T()); };
    }
    if constexpr (std::is_base_of_v<Behaviour, T>) {
      t.isBehaviour = true;
      t.hasUpdate = !std::is_same_v<decltype(&T::update), void (Behaviour::*)()>;
      t.hasFixedUpdate = !std::is_same_v<decltype(&T::fixedUpdate), void (Behaviour::*)()>;
      t.hasLateUpdate = !std::is_same_v<decltype(&T::lateUpdate), void (Behaviour::*)()>;
      t.hasTriggerCallbacks = !std::is_same_v<decltype(&T::onTriggerEnter), void (Behaviour::*)(Collider&)> ||
                              !std::is_same_v<decltype(&T::onTriggerStay), void (Behaviour::*)(Collider&)> ||
                              !std::is_same_v<decltype(&T::onTriggerExit), void (Behaviour::*)(Collider&)> ||
                              !std::is_same_v<decltype(&T::onTriggerStay2D), void (Behaviour::*)(Collider2D&)>;
    }
    return t;
  }();
  return type;
}

}  // namespace engine
