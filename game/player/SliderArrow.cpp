#include "game/player/SliderArrow.h"

#include "engine/anim/Animation.h"
#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Text.h"
#include "game/core/GameState.h"
#include "game/player/GarbageItems_UI.h"

namespace game {

SliderArrow::GetReward& SliderArrow::_OnGetReward() { return GameState::running()._OnGetReward; }

void SliderArrow::describe(engine::Describer& d) {
  d.field("_garabageItem_UI", _garabageItem_UI, engine::kRequired);
  d.field("sliderAnimation", sliderAnimation, engine::kRequired);
  d.field("arrowCllider", arrowCllider, engine::kRequired);
  d.field("resultArrow", resultArrow, engine::kRequired);
  d.op("StopTheSlider", &SliderArrow::StopTheSlider);
}

void SliderArrow::start() {
  // The collider stays off during the sweep, or zones merely passed over would count as stops.
  arrowCllider->setEnabled(false);
}

void SliderArrow::onDisable() {
  // Closing the timing game ends the arrow's routines, whichever of a stop's two was still to
  // come: a find that closes it before the stop's own sweep routine ran would leave the arrow
  // frozen, its stop counted as rewarded, and the next container's green stop would find nothing.
  // The game opens again on a sweeping arrow with nothing of the last stop left.
  rewardStarted_ = false;
  setSweepSpeed(1.0f);
  if (engine::Text* result = resultArrow.get()) result->setEnabled(false);
  if (engine::BoxCollider2D* collider = arrowCllider.get()) collider->setEnabled(false);
}

void SliderArrow::setSweepSpeed(float speed) {
  engine::Animation* animation = sliderAnimation.get();
  if (!animation) return;  // the scene is being taken down
  if (engine::AnimationState* state = animation->state("SliderAnimation")) state->setSpeed(speed);
}

void SliderArrow::StopTheSlider() {
  setSweepSpeed(0.0f);
  arrowCllider->setEnabled(true);
  startRoutine(StartArrowAnimation());
}

engine::Routine SliderArrow::StartArrowAnimation() {
  co_await engine::seconds(2.0f);
  setSweepSpeed(1.0f);
  // Reset together with the collider, so the next stop can earn its own reward.
  rewardStarted_ = false;
  resultArrow->setEnabled(false);
  arrowCllider->setEnabled(false);
}

void SliderArrow::showResult(const char* message, const engine::Color& colour) {
  resultArrow->setEnabled(true);
  resultArrow->setKey(message);
  resultArrow->setColor(colour);
}

void SliderArrow::onTriggerStay2D(engine::Collider2D& other) {
  const std::string& tag = other.gameObject().tag();
  if (tag == "greenstop") {
    world().log().info("green" + tag);
    showResult("slider.good", engine::Color{0.0f, 1.0f, 0.0f, 1.0f});
    if (!rewardStarted_) {
      rewardStarted_ = true;
      startRoutine(GiveTheRewardDelay());
    }
  } else if (tag == "redstop") {
    world().log().info("red" + tag);
    showResult("slider.retry", engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
  }
}

engine::Routine SliderArrow::GiveTheRewardDelay() {
  co_await engine::seconds(2.0f);
  _garabageItem_UI->gameSlider_UI->setActive(false);
  _OnGetReward().invoke();
}

}  // namespace game
