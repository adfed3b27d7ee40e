/*
 * Finds the Animation on a panel or its first child and plays named clips on it in either
 * direction. The lookups log what is missing and return null, which the playing functions accept
 * quietly, so callers can chain the two without checks.
 */
#include "game/frontend/MenuClips.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Log.h"

namespace game::menuclips {

engine::Animation* animationOf(engine::GameObject& object, engine::Log& log) {
  auto* animation = object.getComponent<engine::Animation>();
  if (animation == nullptr) log.error("The menu panel \"" + object.name() + "\" carries no Animation");
  return animation;
}

engine::Animation* firstChildAnimation(engine::GameObject& object, engine::Log& log) {
  if (object.transform().childCount() == 0) {
    log.error("The menu panel \"" + object.name() + "\" has no child to carry its Animation");
    return nullptr;
  }
  // Only the first child is looked at, so the order of children in the scene matters.
  engine::GameObject& child = object.transform().child(0)->gameObject();
  auto* animation = child.getComponent<engine::Animation>();
  if (animation == nullptr)
    log.error("The menu panel \"" + object.name() + "\"'s first child (\"" + child.name() + "\") carries no Animation");
  return animation;
}

void play(engine::Animation* animation, std::string_view clip, float speed, std::optional<float> time) {
  if (animation == nullptr) return;
  engine::AnimationState* state = animation->state(clip);
  if (state == nullptr) return;
  // Without a time the state keeps the position it already has; it is not rewound here.
  if (time) state->setTime(*time);
  state->setSpeed(speed);
  animation->play(clip);
}

void playFromEnd(engine::Animation* animation, std::string_view clip, float beforeEnd, float speed) {
  if (animation == nullptr) return;
  engine::AnimationState* state = animation->state(clip);
  if (state == nullptr) return;
  // With a length of 2 s and beforeEnd 0.5, play starts at 1.5 s. A negative speed then runs the
  // clip back towards its start.
  play(animation, clip, speed, state->length() - beforeEnd);
}

void setSpeed(engine::Animation* animation, std::string_view clip, float speed) {
  if (animation == nullptr) return;
  if (engine::AnimationState* state = animation->state(clip)) state->setSpeed(speed);
}

}  // namespace game::menuclips
