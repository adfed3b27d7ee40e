/*
 * Steps the registered animations, then the animators, once per update with the frame's delta
 * time. Components join and leave through add and remove, even in the middle of a step, so update
 * walks copies while the live lists take the changes. The lists hold Ref handles that can become
 * null, so each one is tested before use.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace engine {

namespace {
template <class T>
void addOnce(std::vector<Ref<T>>& list, T& item) {
  // A second add of the same item changes nothing, so it is not advanced twice in a frame.
  for (const auto& r : list)
    if (r.get() == &item) return;
  list.emplace_back(&item);
}
template <class T>
void removeFrom(std::vector<Ref<T>>& list, T& item) {
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<T>& r) { return !r || r.get() == &item; }),
             list.end());
}
}  // namespace

AnimationSystem::AnimationSystem(World& world) : world_(world) {}

void AnimationSystem::add(Animation& animation) { addOnce(animations_, animation); }
void AnimationSystem::remove(Animation& animation) { removeFrom(animations_, animation); }
void AnimationSystem::add(Animator& animator) { addOnce(animators_, animator); }
void AnimationSystem::remove(Animator& animator) { removeFrom(animators_, animator); }

void AnimationSystem::update() {
  const float dt = world_.time().deltaTime();
  // Copies: an end event may enable, disable or destroy animations.
  advancing_ = animations_;
  for (const auto& ref : advancing_) {
    Animation* a = ref.get();
    // Tested right before each step, because an earlier one in this loop may have disabled or
    // destroyed this entry.
    if (!a || !a->enabledInTree()) continue;
    world_.guarded(a->gameObject(), "animation", [&] { a->advance(dt); });
  }
  advancingAnimators_ = animators_;
  for (const auto& ref : advancingAnimators_) {
    Animator* a = ref.get();
    if (!a || !a->enabledInTree()) continue;
    world_.guarded(a->gameObject(), "animator", [&] { a->advance(dt); });
  }
  advancing_.clear();
  advancingAnimators_.clear();
  std::erase_if(animations_, [](const Ref<Animation>& r) { return !r; });
  std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
}

}  // namespace engine
