/*
 * Lookups over two maps that add() fills together, name to type record and C++ type to name;
 * names() comes out sorted because the first map is ordered.
 */
#include "engine/core/ComponentRegistry.h"

namespace engine {

const ComponentType* ComponentRegistry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

std::string ComponentRegistry::nameOf(std::type_index type) const {
  auto it = names_.find(type);
  return it == names_.end() ? std::string(type.name()) : it->second;
}

std::vector<std::string> ComponentRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& [name, type] : byName_) out.push_back(name);
  return out;
}

}  // namespace engine
