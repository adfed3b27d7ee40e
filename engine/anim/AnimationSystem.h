#pragma once
// Advances and samples every playing legacy animation and animator once a frame, in scaled time,
// after the behaviours' update calls. Also owns the table of animatable properties.
#include <vector>

#include "engine/anim/AnimatableProperties.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace engine {

class Animation;
class Animator;
class World;

class AnimationSystem : public System {
 public:
  explicit AnimationSystem(World& world);

  AnimatableProperties& properties() { return properties_; }
  const AnimatableProperties& properties() const { return properties_; }

  void update() override;

  // Animations and animators join while enabled on an active object.
  void add(Animation& animation);
  void remove(Animation& animation);
  void add(Animator& animator);
  void remove(Animator& animator);

  World& world() const { return world_; }

 private:
  World& world_;
  AnimatableProperties properties_;
  std::vector<Ref<Animation>> animations_;
  std::vector<Ref<Animator>> animators_;
  // The frame's copies of the two lists, kept so that a frame allocates nothing for them.
  std::vector<Ref<Animation>> advancing_;
  std::vector<Ref<Animator>> advancingAnimators_;
};

}  // namespace engine
