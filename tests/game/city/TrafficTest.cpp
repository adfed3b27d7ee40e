/*
 * Checks when a civilian car stops, drives on, honks and shouts, by calling its trigger methods
 * directly. car() builds the car and runs its first frame; thing() makes the collider that a test
 * hands to enter, stay and exit. The helpers driving(), stopped() and sounding() read the pointers
 * that car() stored, so car() has to come first. Cooldowns pass only as a test advances the
 * fixture's time. The last test looks at the detector's collision layers instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Text.h"
#include "game/city/CarDetector.h"
#include "game/city/CivilianCar.h"
#include "game/core/SoundCues.h"
#include "kit/controller/RotateObject.h"
#include "kit/path/PathFollower.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

using game::CivilianCar;

// 800 samples at 8000 a second last a tenth of a second, so voices must be counted before time is
// advanced.
std::shared_ptr<engine::AudioClip> clip(const std::string& name) {
  return std::make_shared<engine::AudioClip>(name, 1, 8000, std::vector<std::int16_t>(800, 100));
}

class TrafficTest : public playertest::PlayerFixture {
 protected:
  // Leaves the source silent at creation, so that sounding() counts just what the car starts. The
  // step at the end is needed because the car takes up its path, source and wheels on its first
  // frame.
  CivilianCar& car(bool withVocal = true) {
    auto& o = object("Car");
    path = &o.addComponent<kit::PathFollower>();
    path->points = {{0, 0, 0}, {100, 0, 0}};
    path->speed = 5.0f;
    source = &o.addComponent<engine::AudioSource>();
    source->playOnCreate = false;
    civilian = &o.addComponent<CivilianCar>();
    civilian->hornClip = clip("horn");
    if (withVocal) civilian->driverVocal = clip("shout");
    civilian->TyreSpeed = 720.0f;
    for (int i = 0; i < 4; ++i) {
      auto& wheel = object("Wheel" + std::to_string(i));
      auto& spin = wheel.addComponent<kit::RotateObject>();
      // The wheel starts still, with an x speed unlike TyreSpeed, so a change to 720 must come
      // from the car. The 7 on y shows that the other axis is kept.
      spin.rotating = false;
      spin.rotationSpeed = {5.0f, 7.0f, 0.0f};
      civilian->wheelRotation.emplace_back(spin);
    }
    step();
    return *civilian;
  }
  // With detector set, the object also carries the CarDetector component. The tag and the
  // component are separate because the car treats them differently.
  engine::Collider& thing(const std::string& name, const std::string& tag, bool detector = false) {
    auto& box = volume(name, tag, {500.0f, 0.0f, 0.0f});
    if (detector) box.gameObject().addComponent<game::CarDetector>();
    return box;
  }
  bool driving() const {
    bool spinning = true;
    for (const auto& w : civilian->wheelRotation) spinning = spinning && w->rotating;
    return !path->isPaused() && spinning;
  }
  // This is not the opposite of driving(): a paused path with one wheel still turning is neither,
  // so a car that is only half stopped fails both checks.
  bool stopped() const {
    bool still = true;
    for (const auto& w : civilian->wheelRotation) still = still && !w->rotating;
    return path->isPaused() && still;
  }
  // Sounds started so far on the car's source (each plays a little while).
  std::size_t sounding() const { return source->voiceCount(); }

  kit::PathFollower* path = nullptr;
  engine::AudioSource* source = nullptr;
  CivilianCar* civilian = nullptr;
};

TEST_F(TrafficTest, ACarTakesItsPartsAndSpinsItsWheelsAboutXOnItsFirstFrame) {
  car();
  EXPECT_EQ(civilian->carPathFollower.get(), path);
  EXPECT_EQ(civilian->carAudioSource.get(), source);
  for (const auto& w : civilian->wheelRotation) {
    EXPECT_TRUE(w->rotating);
    EXPECT_EQ(w->rotationSpeed.x, 720.0f);
    EXPECT_EQ(w->rotationSpeed.y, 7.0f);
  }
}

// The errors are expected straight after the component is added, with no frame between. The
// trigger calls then run on a car that has neither part.
TEST_F(TrafficTest, ACarWithoutPathOrSoundNamesWhatIsMissing) {
  auto& o = object("Bare");
  o.addComponent<CivilianCar>();
  EXPECT_TRUE(log->containsError("path follower component to the car Bare"));
  EXPECT_TRUE(log->containsError("audio source to the car Bare"));
  auto& detector = thing("Detector", "cardetector", true);
  o.getComponent<CivilianCar>()->onTriggerStay(detector);  // nothing to stop, nothing breaks
  o.getComponent<CivilianCar>()->onTriggerExit(detector);
}

// Entering sets off the horn, staying stops the car, and leaving releases it and sets off the
// shout. No time passes in between, so the horn still sounds when the shout starts and two voices
// are counted.
TEST_F(TrafficTest, ThePlayerStopsTheCarWhichHonksAndTheDriverShoutsWhenHeLeaves) {
  car();
  auto& detector = thing("Detector", "cardetector", true);
  civilian->onTriggerEnter(detector);
  civilian->onTriggerStay(detector);
  EXPECT_TRUE(stopped());
  EXPECT_TRUE(civilian->isHornPlaying);
  EXPECT_EQ(sounding(), 1u);
  civilian->onTriggerExit(detector);
  EXPECT_TRUE(driving());
  EXPECT_TRUE(civilian->isVocalPlaying);
  EXPECT_EQ(sounding(), 2u);
}

// Both cooldowns start at 0 s. The second pass at 3.9 s must not renew them: the horn is free
// again by 4.1 s, while the shout stays blocked until after 5 s and is free at 5.1 s.
TEST_F(TrafficTest, TheHornSoundsAtMostOnceInFourSecondsAndTheShoutOnceInFive) {
  car();
  auto& detector = thing("Detector", "cardetector", true);
  civilian->onTriggerEnter(detector);
  civilian->onTriggerExit(detector);
  advance(3.9f);
  civilian->onTriggerEnter(detector);
  civilian->onTriggerExit(detector);
  EXPECT_TRUE(civilian->isHornPlaying);
  EXPECT_TRUE(civilian->isVocalPlaying);
  advance(0.2f);
  EXPECT_FALSE(civilian->isHornPlaying);
  EXPECT_TRUE(civilian->isVocalPlaying);
  advance(1.0f);
  EXPECT_FALSE(civilian->isVocalPlaying);
}

TEST_F(TrafficTest, ACarBehindACarStopsWithoutHonkingAndDrivesOnWhenItHasGone) {
  car();
  auto& ahead = thing("CarAhead", "civiliancar");
  civilian->onTriggerEnter(ahead);
  civilian->onTriggerStay(ahead);
  EXPECT_TRUE(stopped());
  EXPECT_FALSE(civilian->isHornPlaying);
  EXPECT_EQ(sounding(), 0u);
  civilian->onTriggerExit(ahead);
  EXPECT_TRUE(driving());
  EXPECT_FALSE(civilian->isVocalPlaying);
}

// An enemy lies between the other two blockers: it gets the horn, as a detector does, but no
// shout, as with a car ahead.
TEST_F(TrafficTest, AnEnemyStopsTheCarAndIsHonkedAtButNotShoutedAt) {
  car();
  auto& enemy = thing("Policeman", "Enemy");
  civilian->onTriggerEnter(enemy);
  civilian->onTriggerStay(enemy);
  EXPECT_TRUE(stopped());
  EXPECT_TRUE(civilian->isHornPlaying);
  civilian->onTriggerExit(enemy);
  EXPECT_TRUE(driving());
  EXPECT_FALSE(civilian->isVocalPlaying);
}

// The car does not count its blockers, so the first exit lets it go although the enemy is still
// there. It stops again because stay is repeated for as long as a blocker remains.
TEST_F(TrafficTest, WithTwoBlockersTheFirstLeavingResumesAndTheNextStepStopsItAgain) {
  car();
  auto& ahead = thing("CarAhead", "civiliancar");
  auto& enemy = thing("Policeman", "Enemy");
  civilian->onTriggerStay(ahead);
  civilian->onTriggerStay(enemy);
  civilian->onTriggerExit(ahead);
  EXPECT_TRUE(driving());
  civilian->onTriggerStay(enemy);
  EXPECT_TRUE(stopped());
}

// The tag alone is enough for stay to stop the car, but the horn and the release need the
// CarDetector component. Without it, leaving changes nothing and the car remains stopped.
TEST_F(TrafficTest, ADetectorWithoutItsMarkerStopsTheCarButNeitherHonksNorReleasesIt) {
  car();
  auto& fake = thing("Fake", "cardetector", false);
  civilian->onTriggerEnter(fake);
  civilian->onTriggerStay(fake);
  EXPECT_TRUE(stopped());
  EXPECT_FALSE(civilian->isHornPlaying);
  civilian->onTriggerExit(fake);
  EXPECT_TRUE(stopped());
  EXPECT_FALSE(civilian->isVocalPlaying);
}

// The flag is set on leaving even though there is no clip to play, and it falls after five seconds
// as usual. The missing clip must not give an error line either.
TEST_F(TrafficTest, ACarWithoutAVocalClipStaysSilentButItsShoutCooldownStillRuns) {
  car(false);
  auto& detector = thing("Detector", "cardetector", true);
  civilian->isHornPlaying = true;  // the horn is cooling down: only the shout could sound
  civilian->onTriggerExit(detector);
  EXPECT_EQ(sounding(), 0u);
  EXPECT_TRUE(civilian->isVocalPlaying);
  advance(5.1f);
  EXPECT_FALSE(civilian->isVocalPlaying);
  EXPECT_FALSE(log->containsError("clip"));
}

// With 声音提示 on, a horn at the player is captioned; one at something far from him is not.
TEST_F(TrafficTest, WithSoundCuesOnAHornAtThePlayerIsCaptioned) {
  // The cues object is switched on only after its panel and caption are set, so the component does
  // not start without them.
  world.prefs().setInt("soundcues", 1);
  engine::GameObject& cuesObject = object("SoundCues", false);
  engine::GameObject& panel = object("SoundCuePanel");
  auto& caption = object("Caption").addComponent<engine::Text>();
  auto& cues = cuesObject.addComponent<game::SoundCues>();
  cues.panel = panel;
  cues.caption = caption;
  cuesObject.setActive(true);
  car();
  auto& enemy = thing("Policeman", "Enemy");
  civilian->onTriggerEnter(enemy);
  EXPECT_FALSE(panel.activeLocally()) << "nobody near the player honked at";
  // Ends the horn's cooldown by hand. Otherwise the enemy's honk would still block the next one
  // and no caption could appear.
  civilian->isHornPlaying = false;
  auto& detector = thing("Detector", "cardetector", true);
  civilian->onTriggerEnter(detector);
  EXPECT_TRUE(panel.activeLocally());
  EXPECT_EQ(caption.text(), "（汽车鸣笛）");
}

TEST_F(TrafficTest, OtherTagsLeaveTheCarAlone) {
  car();
  auto& other = thing("Lamp", "Untagged");
  civilian->onTriggerEnter(other);
  civilian->onTriggerStay(other);
  EXPECT_TRUE(driving());
  EXPECT_FALSE(civilian->isHornPlaying);
}

// Pairs that must keep colliding are checked too, layer 16 with 0 and with itself, so switching
// off too much fails as well as too little.
TEST_F(TrafficTest, TheDetectorKeepsItsLayerOutOfThePlayersThePedestriansAndTheCarBodies) {
  auto& o = object("Detector");
  o.addComponent<game::CarDetector>();
  step();
  auto& physics = *world.system<engine::PhysicsWorld>();
  for (int layer : {17, 9, 8}) EXPECT_TRUE(physics.getIgnoreLayerCollision(16, layer)) << layer;
  EXPECT_FALSE(physics.getIgnoreLayerCollision(16, 0));
  EXPECT_FALSE(physics.getIgnoreLayerCollision(16, 16));
}

}  // namespace
