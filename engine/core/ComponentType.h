#pragma once
// What the engine knows of a component type: how to make one, and which lifecycle calls it
// overrides (only those are dispatched every frame).
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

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
};

// One immutable record per C++ type. Overrides must be public to be seen here.
template <class T>
const ComponentType& componentTypeOf() {
  static const ComponentType type = [] {
    ComponentType t{std::type_index(typeid(T)), {}, false, false, false, false, false};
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
