/*
 * Makes a pedestrian scream and run, then walk again once the player is far enough away.
 * CivilianStart_Running() raises the AI's patrol speed and starts MakeCivilian_Clam(), which
 * checks the distance after 3 seconds and starts itself again until the pedestrian calms down.
 * start() has to run first, since it finds the AI, the audio source and the player.
 */
#include "game/city/CivilianPeople.h"

#include <glm/geometric.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Describe.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "kit/controller/AiController.h"
#include "kit/controller/ThirdPersonController.h"
#include "game/core/SoundCues.h"

namespace game {

void CivilianPeople::describe(engine::Describer& d) {
  d.enumField("civilianGender", civilianGender,
              {{"Male", 0}, {"Female", 1}, {"Police", 2}, {"Don", 3}, {"Fighter", 4}});
  d.field("screamingClip", screamingClip, engine::kRequired);
  d.op("CivilianStart_Running", &CivilianPeople::CivilianStart_Running);
}

void CivilianPeople::start() {
  aiContoller = gameObject().getComponent<kit::AiController>();
  audio_Source = gameObject().getComponent<engine::AudioSource>();
  // Found on its own object rather than set by the scene: a walker built without one is told
  // here, once, and then does without it.
  if (!aiContoller)
    world().log().error("CivilianPeople on \"" + gameObject().name() + "\": there is no AiController on its object");
  if (!audio_Source)
    world().log().error("CivilianPeople on \"" + gameObject().name() + "\": there is no AudioSource on its object");
  playerController = world().findObjectOfType<kit::ThirdPersonController>();
  if (!playerController) world().log().error("There is no Player Controller");
}

void CivilianPeople::CivilianStart_Running() {
  if (auto* source = audio_Source.get()) source->playOneShot(screamingClip);
  SoundCues::Show(world(), "cue.scream");
  if (auto* ai = aiContoller.get()) ai->patrolSpeed = kRunningSpeed;
  // Another call during a run adds a second chain of checks; whichever first finds the player far
  // enough restores the walk.
  startRoutine(MakeCivilian_Clam());
}

engine::Routine CivilianPeople::MakeCivilian_Clam() {
  co_await engine::seconds(3.0f);
  kit::AiController* ai = aiContoller.get();
  if (!ai) co_return;
  // Without a player nobody is chasing this pedestrian: it calms down.
  const kit::ThirdPersonController* player = playerController.get();
  // With no player the distance is made 1 over the limit, so a limit of 10 gives 11 and the test
  // below passes at once.
  const float distance =
      player ? glm::distance(transform().position(), player->transform().position()) : ai->loseTargetDistance + 1.0f;
  // Strictly greater: at exactly the limit the pedestrian keeps running.
  if (distance > ai->loseTargetDistance) {
    world().log().info("civilian is Calm Down");
    // A fixed walking speed, not the one the pedestrian had before the scare.
    ai->patrolSpeed = kWalkingSpeed;
  } else {
    startRoutine(MakeCivilian_Clam());
  }
}

}  // namespace game
