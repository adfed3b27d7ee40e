#pragma once
// The explicit list of component types that scene files may name. Each layer adds its own types
// in one function (registerEngineComponents, registerKitComponents, registerGameComponents).
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentType.h"

namespace engine {

class ComponentRegistry {
 public:
  template <class T>
  void add(std::string name) {
    const ComponentType& type = componentTypeOf<T>();
    byName_[name] = &type;
    names_[type.type] = std::move(name);
  }

  const ComponentType* find(std::string_view name) const;
  // The registered name of a C++ type, or its compiler name when it was never registered.
  std::string nameOf(std::type_index type) const;
  std::vector<std::string> names() const;

 private:
  std::map<std::string, const ComponentType*, std::less<>> byName_;
  std::unordered_map<std::type_index, std::string> names_;
};

}  // namespace engine
