/*
 * Reaches the transform, world and name through the owning object, so these calls need gameObject_
 * to be set.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }
const std::string& Component::name() const { return gameObject_->name(); }

// Counts up from 0 without gaps, so keys can index a vector.
std::uint32_t newLookupKey() {
  static std::uint32_t next = 0;
  return next++;
}

}  // namespace engine
