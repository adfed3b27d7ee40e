#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include <glm/geometric.hpp>

#include "app/ResultsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/registry/GameManager.h"
#include "game/core/LevelConstants.h"
#include "game/day/IntelligentDistanceCalculator.h"
#include "game/player/GarbageItemContainer.h"
#include "game/player/SliderArrow.h"
#include "game/player/TpsPlayerController.h"
#include "game/results/GameOverScript.h"
#include "kit/controller/AiController.h"
#include "kit/controller/ThirdPersonController.h"
#include "kit/controller/ThirdPersonCamera.h"
#include "kit/joystick/VirtualJoystick.h"

namespace app {

namespace {

// The finger that holds the movement stick; taps use one of their own.
constexpr int kStickFinger = 1;
// A stick pushed this close to one of its four axes runs (the controller runs beyond 0.9 on an
// axis): the long walks lean into that much of a turn rather than walk.
constexpr float kRunLean = 0.40f;  // radians, about 23 degrees: cos 0.40 = 0.92
// A press is delivered on the next frame and its effects may take a few more; pressing again
// sooner would only press the same thing twice.
constexpr double kPressGap = 0.5;
// Seconds from a green stop to the reward shown on the loot screen, with a little room.
constexpr double kRewardWait = 2.6;
constexpr double kStuckSample = 1.0;
constexpr float kStuckDistance = 0.3f;
constexpr double kSideStep = 1.5;
constexpr double kMaxSideStep = 8.0;
constexpr float kProgress = 3.0f;
constexpr float kQuarterTurn = 1.5707963f;

bool isShown(const engine::Ref<engine::GameObject>& ref) {
  const engine::GameObject* o = ref.get();
  return o != nullptr && o->activeInTree();
}

// Whether one of `ops` is bound to the button's click: buttons are told apart by what they do,
// not by the names the scene gives them.
bool boundTo(const engine::Button& button, const std::set<std::string>& ops) {
  return engine::findBinding(button.onClick, [&](const engine::Binding& b) { return ops.count(b.operation) != 0; });
}

}  // namespace

Autoplay::Autoplay(int day, PlayerHands* hands) : day_(std::clamp(day, 1, game::LevelConstants::kDays)), hands_(hands) {
  budget_ = game::LevelConstants::levelTime[static_cast<std::size_t>(day_ - 1)] + 30.0;
}

// The stick that walks the player: shown, and driving the axis his controller reads.
kit::VirtualJoystick* movementStick(engine::World& world, std::vector<kit::VirtualJoystick*>& sticks) {
  game::GameManager* registry = game::GameManager::_Instence.get();
  const game::TpsPlayerController* player = registry ? registry->_tpsPlayerContoller.get() : nullptr;
  const kit::ThirdPersonController* controller = player ? player->_thirdPersonController.get() : nullptr;
  if (controller == nullptr) return nullptr;
  world.findObjectsOfType(sticks);
  for (kit::VirtualJoystick* stick : sticks)
    if (stick->enabled() && stick->horizontalAxis == controller->horizontalAxis) return stick;
  return nullptr;
}

void Autoplay::steer(engine::World& world, glm::vec2 wish) {
  kit::VirtualJoystick* stick = movementStick(world, sticks_);
  const bool push = stick != nullptr && glm::length(wish) > 1e-3f;
  // A finger on a stick that went away, or that the stick let go of (hidden and shown again),
  // is lifted first, as a player's would be.
  if (stickHeld_ != nullptr && (!push || stickHeld_ != stick || (!stick->held() && stickPressedAt_ < now_))) {
    hands().up(world, kStickFinger, stickAt_);
    stickHeld_ = nullptr;
  }
  if (!push) return;
  const glm::vec2 at = stick->centre() + wish * stick->radius;
  if (stickHeld_ == nullptr) {
    hands().down(world, kStickFinger, stick->centre());
    stickHeld_ = stick;
    stickPressedAt_ = now_;
  }
  if (at != stickAt_ || stickPressedAt_ == now_) hands().move(world, kStickFinger, at);
  stickAt_ = at;
}

void Autoplay::beforeFrame(engine::World& world) {
  if (finished_) return;
  now_ = world.time().realTimeSinceStart();
  if (readResults(world)) {
    steer(world, glm::vec2(0.0f));
    finished_ = true;
    world.log().info("autoplay: day " + std::to_string(day_) + " reached its results after " +
                     std::to_string(static_cast<int>(now_)) + " seconds");
    return;
  }
  // The revive dialog means the countdown ran out (or the needs did): the day was not finished
  // in its time, whatever a video might still give.
  game::GameManager* registry = game::GameManager::_Instence.get();
  if (registry != nullptr && isShown(registry->reviveDialog_UI)) {
    steer(world, glm::vec2(0.0f));
    finished_ = true;
    exitCode_ = kExitFailed;
    message_ = "autoplay: day " + std::to_string(day_) + " was not finished in its time: the revive dialog opened after " +
               std::to_string(static_cast<int>(now_)) + " seconds";
    return;
  }
  if (now_ > budget_) {
    steer(world, glm::vec2(0.0f));
    finished_ = true;
    exitCode_ = kExitFailed;
    message_ = "autoplay: day " + std::to_string(day_) + " showed no results panel within " +
               std::to_string(static_cast<int>(budget_)) + " seconds";
    return;
  }
  // Away in the background (a call, the home button) a phone's screen takes no touches: the
  // finger comes off the stick, and play goes on when the game is back.
  if (world.app().inBackground()) {
    steer(world, glm::vec2(0.0f));
    return;
  }
  press(world);
  walk(world);
}

bool Autoplay::readResults(engine::World& world) {
  std::string line = shownResults(world);
  if (line.empty()) return false;
  message_ = std::move(line);
  // A day won but not saved is no day played as asked.
  if (const std::string unsaved = shownSaveFailure(world); !unsaved.empty()) {
    exitCode_ = kExitFailed;
    message_ = "autoplay: day " + std::to_string(day_) + " was won (" + message_ +
               "), but the save failed: the results panel says \"" + unsaved + "\"";
  }
  return true;
}

bool Autoplay::pressOnce(engine::World& world, engine::GameObject& button) {
  auto it = lastPress_.find(&button);
  if (it != lastPress_.end() && now_ - it->second < kPressGap) return false;
  if (button.getComponent<engine::RectTransform>() == nullptr) return false;
  lastPress_[&button] = now_;
  hands().tap(world, engine::screenRectOf(button).center());
  return true;
}

void Autoplay::press(engine::World& world) {
  game::GameManager* registry = game::GameManager::_Instence.get();
  const bool lootOpen = registry != nullptr && isShown(registry->garabageCollector_UI);
  if (lootOpen && !lootOpen_) {
    rewardDueAt_ = -1.0;
    stopPressedAt_ = -1.0;
    arrowSeen_ = false;
  }
  lootOpen_ = lootOpen;

  // What a player presses whenever it is offered: the objective's OK, the tutorial's finish, the
  // penny, and resume (the autoplay never pauses: a pause dialog is the background's, or the back key's).
  static const std::set<std::string> always = {"OkButton_OnClick", "FinishTotorial", "GetPennyFromCivilian",
                                               "ResumeButton_OnClick"};
  static const std::set<std::string> lid = {"GarbageOpenButton_OnClick"};
  static const std::set<std::string> question = {"OpenSlidingDialog"};
  static const std::set<std::string> back = {"BackButton_OnClick"};
  const bool rewarded = rewardDueAt_ >= 0.0 && now_ >= rewardDueAt_;
  const bool sliderShown = world.findObjectOfType<game::SliderArrow>() != nullptr;
  world.findObjectsOfType(buttons_);
  for (engine::Button* button : buttons_) {
    if (!button->enabled() || !button->interactable()) continue;
    engine::GameObject& object = button->gameObject();
    if (boundTo(*button, always)) {
      pressOnce(world, object);
    } else if (boundTo(*button, lid)) {
      // The button comes back after the loot screen closes; a container already emptied is left.
      if (nearestContainerIsFresh(world)) pressOnce(world, object);
    } else if (boundTo(*button, question)) {
      if (rewardDueAt_ < 0.0 && !sliderShown) pressOnce(world, object);
    } else if (boundTo(*button, back)) {
      // Pressed again until the screen closes: the slider may still cover it for a frame.
      if (rewarded) pressOnce(world, object);
    }
  }
  if (sliderShown) playSlider(world);
}

void Autoplay::playSlider(engine::World& world) {
  game::SliderArrow* arrow = world.findObjectOfType<game::SliderArrow>();
  if (arrow == nullptr || arrow->gameObject().getComponent<engine::RectTransform>() == nullptr) return;
  // A reward counts only for a stop pressed on this opening: an arrow left lying on green by an
  // earlier opening stays there, frozen, until the stop button sets it sweeping again.
  if (arrow->rewardStarted() && stopPressedAt_ >= 0.0) {
    if (rewardDueAt_ < 0.0) rewardDueAt_ = now_ + kRewardWait;
    return;
  }
  const engine::Rect a = engine::screenRectOf(arrow->gameObject());
  const float x = a.x + a.width * 0.5f;
  const float speed = arrowSeen_ ? x - lastArrowX_ : 0.0f;
  const bool moving = arrowSeen_ && std::fabs(speed) > 1e-3f;
  lastArrowX_ = x;
  arrowSeen_ = true;

  static const std::set<std::string> stop = {"StopTheSlider"};
  engine::GameObject* stopButton = nullptr;
  world.findObjectsOfType(buttons_);
  for (engine::Button* button : buttons_)
    if (button->enabled() && button->interactable() && boundTo(*button, stop)) stopButton = &button->gameObject();
  if (stopButton == nullptr) return;

  if (!moving) {
    // Stopped on red or between the zones: the stop button sets it sweeping again.
    if (stillSince_ < 0.0) stillSince_ = now_;
    if (now_ - stillSince_ > 0.6 && pressOnce(world, *stopButton)) stillSince_ = -1.0;
    return;
  }
  stillSince_ = -1.0;
  // The press lands on the next frame: aim where the arrow will be then, well inside a zone.
  const float predicted = x + speed;
  world.findObjectsOfType(rects_);
  for (engine::RectTransform* rect : rects_) {
    engine::GameObject* zone = &rect->gameObject();
    if (zone->tag() != "greenstop") continue;
    const engine::Rect g = engine::screenRectOf(*zone);
    const float margin = std::min(g.width * 0.25f, std::fabs(speed) * 2.0f);
    if (predicted > g.x + margin && predicted < g.x + g.width - margin) {
      if (pressOnce(world, *stopButton)) stopPressedAt_ = now_;
      return;
    }
  }
}

bool Autoplay::nearestContainerIsFresh(engine::World& world) const {
  game::GameManager* registry = game::GameManager::_Instence.get();
  const game::TpsPlayerController* player = registry ? registry->_tpsPlayerContoller.get() : nullptr;
  if (player == nullptr) return false;
  const glm::vec3 from = player->transform().position();
  const game::GarbageItemContainer* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  world.findObjectsOfType(containers_);
  for (game::GarbageItemContainer* c : containers_) {
    const glm::vec3 p = c->transform().position();
    const float d = glm::length(glm::vec3(p.x - from.x, 0.0f, p.z - from.z));
    if (d < best) {
      best = d;
      nearest = c;
    }
  }
  return nearest != nullptr && !nearest->isUsed;
}

bool Autoplay::targetPosition(engine::World& world, const glm::vec3& from, glm::vec3& out) const {
  if (day_ % 2 == 1) {
    auto* pointer = world.findObjectOfType<game::IntelligentDistanceCalculator>(true);
    if (pointer == nullptr) return false;
    if (const engine::Transform* t = pointer->targetDestination.get())
      out = t->position();
    else
      out = pointer->destinationPosition;
    return true;
  }
  float best = std::numeric_limits<float>::max();
  bool found = false;
  world.findObjectsOfType(containers_);
  for (game::GarbageItemContainer* c : containers_) {
    if (c->isUsed) continue;
    const glm::vec3 p = c->transform().position();
    const float d = glm::length(glm::vec3(p.x - from.x, 0.0f, p.z - from.z));
    if (d < best) {
      best = d;
      out = p;
      found = true;
    }
  }
  return found;
}

// Careful play: walking into someone scares him and brings the police, so people on the way
// get a wide berth, and one who comes too close is stepped away from.
glm::vec3 Autoplay::keepClearOfPeople(engine::World& world, const glm::vec3& from, const glm::vec3& heading) const {
  constexpr float kBerth = 3.0f;
  glm::vec3 bent = heading;
  world.findObjectsOfType(people_);
  for (kit::AiController* person : people_) {
    glm::vec3 away = from - person->transform().position();
    away.y = 0.0f;
    const float distance = glm::length(away);
    if (distance >= kBerth || distance < 1e-3f) continue;
    away /= distance;
    const float closeness = (kBerth - distance) / kBerth;
    if (glm::dot(-away, heading) > -0.3f) {
      // Ahead or beside: pass him on the side he is not on.
      const glm::vec3 side(heading.z, 0.0f, -heading.x);
      const float sign = glm::dot(away, side) >= 0.0f ? 1.0f : -1.0f;
      bent += side * sign * closeness * 2.0f;
    }
    bent += away * closeness * closeness * 3.0f;
  }
  if (glm::length(bent) < 1e-3f) return heading;
  return glm::normalize(bent);
}

void Autoplay::walk(engine::World& world) {
  game::GameManager* registry = game::GameManager::_Instence.get();
  if (registry == nullptr || lootOpen_) return steer(world, glm::vec2(0.0f));
  const game::TpsPlayerController* player = registry->_tpsPlayerContoller.get();
  const kit::ThirdPersonCamera* camera = registry->_vTPCamera.get();
  if (player == nullptr || camera == nullptr) return steer(world, glm::vec2(0.0f));
  const glm::vec3 from = player->transform().position();
  glm::vec3 target{0.0f};
  if (!targetPosition(world, from, target)) return steer(world, glm::vec2(0.0f));

  glm::vec3 to(target.x - from.x, 0.0f, target.z - from.z);
  const float distance = glm::length(to);
  if (distance < 0.3f) {
    lastSampleAt_ = -1.0;
    return steer(world, glm::vec2(0.0f));
  }
  to /= distance;
  // Round the buildings on the way: head for the next point of the route instead.
  const glm::vec3 aim = route_.next(world, from, target, now_);
  const glm::vec3 toAim(aim.x - from.x, 0.0f, aim.z - from.z);
  if (glm::length(toAim) > 0.05f) to = glm::normalize(toAim);

  // Stuck against a wall: walk along it, to one side, for longer each time the straight line
  // is blocked again, so a whole block is walked round; a side that is blocked too is swapped.
  // Real progress towards the target starts the search over.
  if (target != lastTarget_ || distance < bestDistance_ - kProgress) {
    if (target != lastTarget_) sideStepUntil_ = -1.0;
    lastTarget_ = target;
    bestDistance_ = distance;
    sideStepLength_ = kSideStep;
  }
  const bool sideStepping = now_ < sideStepUntil_;
  const double sample = sideStepping ? kStuckSample * 0.5 : kStuckSample;
  if (lastSampleAt_ < 0.0) {
    lastSample_ = from;
    lastSampleAt_ = now_;
  } else if (now_ - lastSampleAt_ >= sample) {
    const glm::vec3 moved(from.x - lastSample_.x, 0.0f, from.z - lastSample_.z);
    if (glm::length(moved) < kStuckDistance) {
      if (sideStepping) {
        sideStepSign_ = -sideStepSign_;
        sideStepUntil_ = now_ + sideStepLength_;
      } else {
        sideStepUntil_ = now_ + sideStepLength_;
        sideStepLength_ = std::min(sideStepLength_ * 2.0, kMaxSideStep);
      }
    }
    lastSample_ = from;
    lastSampleAt_ = now_;
  }
  to = keepClearOfPeople(world, from, to);
  if (now_ < sideStepUntil_) {
    const glm::vec3 side(to.z * sideStepSign_, 0.0f, -to.x * sideStepSign_);
    to = glm::normalize(side - to * 0.15f);
  }

  // The controller walks along the camera's flattened forward and its right; the stick's x is
  // right, its y forward.
  glm::vec3 fwd = camera->transform().forward();
  fwd.y = 0.0f;
  if (glm::length(fwd) < 1e-4f) fwd = glm::vec3(0.0f, 0.0f, 1.0f);
  fwd = glm::normalize(fwd);
  const glm::vec3 right(fwd.z, 0.0f, -fwd.x);
  glm::vec2 wish(glm::dot(to, right), glm::dot(to, fwd));
  if (glm::length(wish) < 1e-3f) return steer(world, glm::vec2(0.0f));
  wish = glm::normalize(wish);
  if (distance > 3.0f) {
    // Far off: full stick, turned to within kRunLean of its nearest axis so that he runs (the
    // next frames aim again from where he got to). Near the target a stick pushed 0.6 of the way
    // walks without overshooting a small volume, whichever way the camera looks, so the pace,
    // and with it the whole run, does not depend on where the camera stands.
    const float angle = std::atan2(wish.y, wish.x);
    const float quarter = std::round(angle / kQuarterTurn) * kQuarterTurn;
    const float leaned = quarter + std::clamp(angle - quarter, -kRunLean, kRunLean);
    return steer(world, glm::vec2(std::cos(leaned), std::sin(leaned)));
  }
  steer(world, wish * 0.6f);
}

}  // namespace app
