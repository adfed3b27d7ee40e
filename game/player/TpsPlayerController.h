#pragma once
// The game's own component on the player character: hunger and thirst with the low-needs revive
// offer, and the reactions to garbage containers, begging spots and coin-giving pedestrians.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/FailCause.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
namespace kit {
class ThirdPersonController;
}

namespace game {

class BaggingPoint;
class GarbageItemContainer;

class TpsPlayerController : public engine::Behaviour {
 public:
  // Needs.
  engine::Ref<kit::ThirdPersonController> _thirdPersonController;
  engine::Ref<engine::Image> hunger_image;
  float maxHunger = 100.0f;
  float currentHunger = 100.0f;
  bool changingHunger = false;
  float changeHungerSpeed = 1.0f;
  bool deathDuetoHunger = false;
  engine::Ref<engine::Image> thust_image;
  float maxThust = 100.0f;
  float currentThust = 100.0f;
  bool changingThust = false;
  float changeThustSpeed = 1.0f;
  bool deathDuetoThust = false;
  bool checkRevive = false;
  bool DontWantToRevive = true;

  // Interactions.
  engine::Ref<GarbageItemContainer> _garabeContainer;
  engine::Ref<engine::GameObject> civilianForPenny;
  engine::Ref<BaggingPoint> _beggingPoint;

  void describe(engine::Describer& d) override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onEnable() override;
  void onDisable() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerStay(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

  // Refills, each capped at its maximum.
  void IncreaseHunger();
  void IncreaseThust();

  void GarbageOpenButton_OnClick();
  void ReciveReward();
  void GetPennyFromCivilian();
  engine::Routine MakeCivilian_WalkAgain();

 private:
  // One need's drain for this frame; true when it has just emptied.
  bool drain(float& current, bool changing, bool& empty, float speed, engine::Image& bar);
  void redraw(engine::Image& bar, float value);
  void recordFailCause(FailCause cause);
};

}  // namespace game
