#include "game/day/HandAnimation.h"

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace game {

void HandAnimation::describe(engine::Describer& d) {
  d.field("target", target);
  d.field("startingPostion", startingPostion);
}

void HandAnimation::start() {
  startingPostion = transform().position();
  started_ = true;
  startRoutine(MoveHand());
}

void HandAnimation::onEnable() {
  // The first showing starts the loop from start(); deactivation ended the old loop.
  if (!started_) return;
  transform().setPosition(startingPostion);
  startRoutine(MoveHand());
}

void HandAnimation::onDisable() { tween_.kill(); }

engine::Routine HandAnimation::MoveHand() {
  co_await engine::seconds(0.1f);
  if (engine::Transform* to = target.get()) {
    tween_ = kit::Tween::move(gameObject(), to->position(), 3.0f);
  } else {
    world().log().error("HandAnimation on \"" + gameObject().name() + "\": no target to move to");
    co_return;
  }
  co_await engine::seconds(4.0f);
  transform().setPosition(startingPostion);
  startRoutine(MoveHand());
}

}  // namespace game
