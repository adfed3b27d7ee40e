#pragma once
// The arrow of the garbage timing game. It sweeps over a bar of green and red zones; the stop
// button freezes it, and a green stop raises the shared reward event two seconds later.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"

namespace engine {
class Animation;
class BoxCollider2D;
class Text;
}  // namespace engine

namespace game {

class GarbageItems_UI;

class SliderArrow : public engine::Behaviour {
 public:
  // The reward event's callback type: no arguments. Subscribers are called in the order they
  // subscribed; removing one takes out the first subscriber equal in target and operation, and a
  // destroyed subscriber is skipped rather than called.
  using GetReward = engine::Signal<>;

  // The running world's reward event (each world has its own: GameState::_OnGetReward).
  static GetReward& _OnGetReward();

  engine::Ref<GarbageItems_UI> _garabageItem_UI;
  engine::Ref<engine::Animation> sliderAnimation;
  engine::Ref<engine::BoxCollider2D> arrowCllider;
  engine::Ref<engine::Text> resultArrow;

  void describe(engine::Describer& d) override;
  void start() override;
  void onDisable() override;
  void onTriggerStay2D(engine::Collider2D& other) override;

  void StopTheSlider();
  engine::Routine StartArrowAnimation();
  engine::Routine GiveTheRewardDelay();

  // Whether the current stop has already started its reward.
  bool rewardStarted() const { return rewardStarted_; }

 private:
  void setSweepSpeed(float speed);
  void showResult(const char* message, const engine::Color& colour);
  // The arrow reports a green contact on every physics step of a stop; only the first of them
  // starts the reward, so one stop yields one item. Cleared when the arrow sweeps again and when
  // the timing game closes.
  bool rewardStarted_ = false;
};

}  // namespace game
