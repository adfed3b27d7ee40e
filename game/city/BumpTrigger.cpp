#include "game/city/BumpTrigger.h"

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace game {

void BumpTrigger::describe(engine::Describer& d) {
  d.field("bumperTag", bumperTag);
  d.field("onBump", onBump);
}

void BumpTrigger::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().compareTag(bumperTag)) onBump.invoke();
}

}  // namespace game
