/*
 * Pairs each component class of this module with a name given as a literal string, so renaming a
 * class leaves the name alone, while editing a string changes what scene files must say.
 */
#include "engine/physics/registerPhysicsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MovingBody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void registerPhysicsComponents(ComponentRegistry& registry) {
  registry.add<BoxCollider>("BoxCollider");
  registry.add<SphereCollider>("SphereCollider");
  registry.add<CapsuleCollider>("CapsuleCollider");
  registry.add<MovingBody>("MovingBody");
  registry.add<BoxCollider2D>("BoxCollider2D");
}

}  // namespace engine
