#include "game/city/CivilianPeople.h"

#include <glm/geometric.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Describe.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/SceneRefs.h"
#include "kit/controller/AiController.h"
#include "kit/controller/ThirdPersonController.h"

namespace game {

void CivilianPeople::describe(engine::Describer& d) {
  d.enumField("civilianGender", civilianGender,
              {{"Male", 0}, {"Female", 1}, {"Police", 2}, {"Don", 3}, {"Fighter", 4}});
  d.field("screamingClip", screamingClip);
  d.op("CivilianStart_Running", &CivilianPeople::CivilianStart_Running);
}

void CivilianPeople::start() {
  aiContoller = gameObject().getComponent<kit::AiController>();
  audio_Source = gameObject().getComponent<engine::AudioSource>();
  playerController = world().findObjectOfType<kit::ThirdPersonController>();
  if (!playerController) world().log().error("There is no Player Controller");
}

void CivilianPeople::CivilianStart_Running() {
  engine::Log& log = world().log();
  if (auto* source = need(audio_Source, log, "CivilianPeople.audio_Source")) source->playOneShot(screamingClip);
  if (auto* ai = need(aiContoller, log, "CivilianPeople.aiContoller")) ai->patrolSpeed = kRunningSpeed;
  startRoutine(MakeCivilian_Clam());
}

engine::Routine CivilianPeople::MakeCivilian_Clam() {
  co_await engine::seconds(3.0f);
  engine::Log& log = world().log();
  kit::AiController* ai = need(aiContoller, log, "CivilianPeople.aiContoller");
  if (!ai) co_return;
  // Without a player nobody is chasing this pedestrian: it calms down.
  const kit::ThirdPersonController* player = playerController.get();
  const float distance =
      player ? glm::distance(transform().position(), player->transform().position()) : ai->loseTargetDistance + 1.0f;
  if (distance > ai->loseTargetDistance) {
    log.info("civilian is Calm Down");
    ai->patrolSpeed = kWalkingSpeed;
  } else {
    startRoutine(MakeCivilian_Clam());
  }
}

}  // namespace game
