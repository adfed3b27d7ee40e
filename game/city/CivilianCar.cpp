/*
 * Turns trigger contacts into the car's reactions: entering sounds the horn, staying pauses the
 * path and the wheels, leaving resumes them. isHornPlaying and isVocalPlaying each hold a sound
 * back until a cooldown routine clears the flag. awake() looks up the path follower and the audio
 * source; a missing one is logged there and skipped afterwards.
 */
#include "game/city/CivilianCar.h"

#include <glm/geometric.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/city/CarDetector.h"
#include "kit/controller/RotateObject.h"
#include "kit/path/PathFollower.h"
#include "kit/controller/ThirdPersonController.h"
#include "game/core/SoundCues.h"

namespace game {

namespace {

bool isDetector(const engine::GameObject& o) {
  return o.hasTag("cardetector") && o.getComponent<CarDetector>() != nullptr;
}

}  // namespace

void CivilianCar::describe(engine::Describer& d) {
  d.enumField("driverGender", driverGender, {{"Male", 0}, {"Female", 1}, {"NotSure", 2}});
  d.field("hornClip", hornClip);
  d.field("driverVocal", driverVocal);
  d.field("wheelRotation", wheelRotation);
  d.field("TyreSpeed", TyreSpeed);
  d.field("isHornPlaying", isHornPlaying);
  d.field("isVocalPlaying", isVocalPlaying);
  d.op("PauseTheCivilianCar", &CivilianCar::PauseTheCivilianCar);
  d.op("ResumeTheCivilianCar", &CivilianCar::ResumeTheCivilianCar);
}

void CivilianCar::awake() {
  carPathFollower = gameObject().getComponent<kit::PathFollower>();
  if (!carPathFollower)
    world().log().error("Please attach a path follower component to the car " + gameObject().name());
  carAudioSource = gameObject().getComponent<engine::AudioSource>();
  if (!carAudioSource) world().log().error("Please attach an audio source to the car " + gameObject().name());
}

void CivilianCar::start() {
  for (const auto& ref : wheelRotation)
    if (kit::RotateObject* wheel = ref.get()) {
      wheel->rotating = true;
      // Set once: setWheels() switches only `rotating`, so the speed survives a pause.
      wheel->rotationSpeed.x = TyreSpeed;
    }
}

void CivilianCar::setWheels(bool rotating) {
  for (const auto& ref : wheelRotation)
    if (kit::RotateObject* wheel = ref.get()) wheel->rotating = rotating;
}

void CivilianCar::PauseTheCivilianCar() {
  if (kit::PathFollower* path = carPathFollower.get()) path->pause();
  setWheels(false);
}

void CivilianCar::ResumeTheCivilianCar() {
  if (kit::PathFollower* path = carPathFollower.get()) path->resume();
  setWheels(true);
}

void CivilianCar::onTriggerEnter(engine::Collider& other) {
  const engine::GameObject& o = other.gameObject();
  // Another "civiliancar" stops here, so cars queueing behind each other do not honk.
  if (!isDetector(o) && !o.hasTag("Enemy")) return;
  if (isHornPlaying) return;
  if (engine::AudioSource* source = carAudioSource.get()) source->playOneShot(hornClip);
  // Set even when there is no audio source, so the cue below is held to the same cooldown as the
  // horn.
  isHornPlaying = true;
  startRoutine(HornIsNotPlaying());
  if (isDetector(o) || hornHeardByPlayer()) SoundCues::Show(world(), "cue.horn");
}

// A horn carries news for the player when it sounds close to him: at him, or at something near him.
bool CivilianCar::hornHeardByPlayer() const {
  constexpr float kHeard = 15.0f;  // metres
  const auto* player = world().findObjectOfType<kit::ThirdPersonController>();
  if (!player) return false;
  return glm::length(player->transform().position() - transform().position()) <= kHeard;
}

void CivilianCar::onTriggerStay(engine::Collider& other) {
  const engine::GameObject& o = other.gameObject();
  // Pausing is repeated on each stay callback because onTriggerExit() resumes when any one
  // obstacle leaves; the next callback for one still inside stops the car again.
  if (o.hasTag("cardetector") || o.hasTag("Enemy") || o.hasTag("civiliancar")) PauseTheCivilianCar();
}

void CivilianCar::onTriggerExit(engine::Collider& other) {
  const engine::GameObject& o = other.gameObject();
  if (isDetector(o)) {
    // Comes before the cooldown test, so the car drives on even when the shout is held back.
    ResumeTheCivilianCar();
    if (isVocalPlaying) return;
    if (driverVocal)
      if (engine::AudioSource* source = carAudioSource.get()) source->playOneShot(driverVocal);
    // The cooldown starts even when no clip or audio source is set.
    isVocalPlaying = true;
    startRoutine(VocalIsNotPlaying());
    return;
  }
  if (o.hasTag("Enemy") || o.hasTag("civiliancar")) ResumeTheCivilianCar();
}

engine::Routine CivilianCar::HornIsNotPlaying() {
  // Counted from the start of the horn, whatever the clip's length.
  co_await engine::seconds(kHornCooldown);
  isHornPlaying = false;
}

engine::Routine CivilianCar::VocalIsNotPlaying() {
  co_await engine::seconds(kVocalCooldown);
  isVocalPlaying = false;
}

}  // namespace game
