#pragma once
// A car on its route. Its trigger volume, ahead of the body, stops it while the player's car
// detector, an "Enemy" or another car is inside; it drives on when that leaves. It honks at the
// detector and at an "Enemy" (once every 4 s at most), and its driver shouts once the player
// has cleared the way (once every 5 s at most). Stopped, its wheels stand still.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine
namespace kit {
class PathFollower;
class RotateObject;
}  // namespace kit

namespace game {

class CivilianCar : public engine::Behaviour {
 public:
  enum class DriverGender : int { Male = 0, Female = 1, NotSure = 2 };

  static constexpr float kHornCooldown = 4.0f;
  static constexpr float kVocalCooldown = 5.0f;

  DriverGender driverGender = DriverGender::Male;
  std::shared_ptr<engine::AudioClip> hornClip;
  std::shared_ptr<engine::AudioClip> driverVocal;
  std::vector<engine::Ref<kit::RotateObject>> wheelRotation;
  engine::Ref<kit::PathFollower> carPathFollower;
  engine::Ref<engine::AudioSource> carAudioSource;
  float TyreSpeed = 0.0f;
  bool isHornPlaying = false;
  bool isVocalPlaying = false;

  void describe(engine::Describer& d) override;
  void awake() override;
  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerStay(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

  void PauseTheCivilianCar();
  void ResumeTheCivilianCar();
  engine::Routine HornIsNotPlaying();
  engine::Routine VocalIsNotPlaying();

 private:
  void setWheels(bool rotating);
  bool hornHeardByPlayer() const;
};

}  // namespace game
