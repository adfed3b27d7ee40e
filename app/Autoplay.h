#pragma once
// The game playing itself through a player's inputs: a finger on the on-screen stick and presses
// on the buttons that are shown, never the game's operations or its axes, so it can do only
// what a player can at that moment (no walking while the stick is hidden). Called once before
// every frame; it watches the screen, decides, and feeds the input for the coming frame. Used for the unattended runs that
// check each day can be finished, and to show a day being played.
#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "app/AutoplayDriver.h"
#include "app/ExitCodes.h"
#include "app/AutoplayRoute.h"
#include "app/PlayerHands.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class World;
}  // namespace engine

namespace game {
class GarbageItemContainer;
}  // namespace game

namespace kit {
class AiController;
class VirtualJoystick;
}  // namespace kit

namespace app {

class Autoplay : public AutoplayDriver {
 public:
  // The day being played decides what the walk aims at: a begging spot on odd days, the
  // garbage containers on even days.
  // `hands` (kept by the caller, null for pointer events into the engine's input) is how its
  // presses and the stick reach the game.
  explicit Autoplay(int day, PlayerHands* hands = nullptr);

  void beforeFrame(engine::World& world) override;

  bool finished() const override { return finished_; }
  // 0 once the results panel was seen; 1 when the revive dialog opened first (the countdown or
  // the needs ran out) or the time budget passed.
  int exitCode() const override { return exitCode_; }
  // "results: <title> <cash>", or the reason the run failed.
  const std::string& message() const override { return message_; }
  // Unscaled seconds allowed before the run counts as failed: the day's limit, the opening
  // dialog, and room for the delays that follow the last coin or item.
  double timeBudget() const { return budget_; }
  // The day starts at this unscaled time of the run rather than at its start (a day reached
  // through the menus): the budget counts from there.
  void startsAt(double realTimeSinceStart) { budget_ += realTimeSinceStart; }

 private:
  void walk(engine::World& world);
  void press(engine::World& world);
  bool pressOnce(engine::World& world, engine::GameObject& button);
  void playSlider(engine::World& world);
  bool readResults(engine::World& world);
  bool nearestContainerIsFresh(engine::World& world) const;
  bool targetPosition(engine::World& world, const glm::vec3& from, glm::vec3& out) const;
  // Holds the movement stick pushed by `wish` (its length 0..1), or lets go of it for a zero wish.
  void steer(engine::World& world, glm::vec2 wish);
  PlayerHands& hands() { return hands_ ? *hands_ : pointerHands_; }
  glm::vec3 keepClearOfPeople(engine::World& world, const glm::vec3& from, const glm::vec3& heading) const;

  // What the lookups of a frame return, kept so that a frame allocates nothing for them.
  std::vector<engine::Button*> buttons_;
  std::vector<engine::RectTransform*> rects_;
  mutable std::vector<game::GarbageItemContainer*> containers_;
  mutable std::vector<kit::AiController*> people_;
  std::vector<kit::VirtualJoystick*> sticks_;

  int day_;
  PlayerHands* hands_;
  PointerHands pointerHands_;
  double budget_;
  double now_ = 0.0;
  bool finished_ = false;
  int exitCode_ = kExitOk;
  std::string message_;

  // Presses wait for the last one to be delivered and acted on.
  std::map<const engine::GameObject*, double> lastPress_;
  // The loot screen: whether it is open, and when its reward is due after a green stop.
  bool lootOpen_ = false;
  double rewardDueAt_ = -1.0;
  double stillSince_ = -1.0;
  double stopPressedAt_ = -1.0;
  float lastArrowX_ = 0.0f;
  bool arrowSeen_ = false;
  // Stuck detection: where the player was at the last sample, and the side-step in progress.
  glm::vec3 lastSample_{0.0f};
  double lastSampleAt_ = -1.0;
  double sideStepUntil_ = -1.0;
  float sideStepSign_ = 1.0f;
  double sideStepLength_ = 0.0;
  glm::vec3 lastTarget_{0.0f};
  // The finger on the stick: which stick it holds (null when lifted) and where it is.
  const kit::VirtualJoystick* stickHeld_ = nullptr;
  glm::vec2 stickAt_{0.0f};
  double stickPressedAt_ = -1.0;
  float bestDistance_ = 0.0f;
  AutoplayRoute route_;
};

}  // namespace app
