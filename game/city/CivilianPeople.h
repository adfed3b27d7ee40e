#pragma once
// A walking pedestrian on the AI's patrol route. When something scares it, it screams and runs,
// and it calms down once the player is out of the AI's lose-target distance.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine
namespace kit {
class AiController;
class ThirdPersonController;
}  // namespace kit

namespace game {

class CivilianPeople : public engine::Behaviour {
 public:
  enum class CivilianGender : int { Male = 0, Female = 1, Police = 2, Don = 3, Fighter = 4 };

  static constexpr float kRunningSpeed = 1.5f;
  static constexpr float kWalkingSpeed = 0.55f;

  CivilianGender civilianGender = CivilianGender::Male;
  engine::Ref<kit::AiController> aiContoller;
  engine::Ref<kit::ThirdPersonController> playerController;
  engine::Ref<engine::AudioSource> audio_Source;
  std::shared_ptr<engine::AudioClip> screamingClip;

  void describe(engine::Describer& d) override;
  void start() override;

  void CivilianStart_Running();
  engine::Routine MakeCivilian_Clam();
};

}  // namespace game
