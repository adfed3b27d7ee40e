/*
 * Runs a repeating move as a chain of routines: each pass of MoveHand starts the next, and start()
 * or a later onEnable() begins the chain from the recorded position.
 */
#include "game/day/HandAnimation.h"

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

void HandAnimation::describe(engine::Describer& d) {
  d.field("target", target, engine::kRequired);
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
  tween_ = kit::Tween::move(gameObject(), target->position(), 3.0f);
  // Counted from the tween's start, so 3 seconds of travel leave about 1 second at rest.
  co_await engine::seconds(4.0f);
  transform().setPosition(startingPostion);
  startRoutine(MoveHand());
}

}  // namespace game
