// What happens to a touching pair when one side is disabled, deactivated or destroyed, and when
// callbacks change the scene in the middle of the reports.
#include "PhysicsFixture.h"

using namespace engine;
using physics_test::PhysicsTest;
using physics_test::Recorder;

namespace {

// Steps a trigger volume and a walking capsule that overlap from the start, and compares the
// reports each side hears with exact traces. The constructor puts a recorder on both, and all
// recorders write to the fixture's single trace. A typical test steps until the contact exists,
// calls takeTrace() to drop those lines, changes one side, then steps again and reads only what is
// new. The expected lists depend on order: spot is created before player, and its line comes first
// when both hear the same event.
class Contact : public PhysicsTest {
 protected:
  Contact()
      : spot(volume("spot", glm::vec3(0), glm::vec3(2), "bagging")),
        player(walker("player", glm::vec3(0), "Player")),
        spotRec(record(spot)),
        playerRec(record(player)) {}

  // Dereferenced unchecked: it relies on spot still having the box that volume() gave it.
  BoxCollider& spotCollider() { return *spot.getComponent<BoxCollider>(); }

  GameObject& spot;
  GameObject& player;
  // Declared after spot and player because members are initialised in declaration order and the
  // recorders are added to those objects.
  Recorder& spotRec;
  Recorder& playerRec;
};

TEST_F(Contact, ADisabledEntryVolumeGivesNoReports) {
  spotCollider().setEnabled(false);
  step(3);
  EXPECT_TRUE(takeTrace().empty());
  EXPECT_EQ(physics.touchingPairCount(), 0u);
}

TEST_F(Contact, DisablingAVolumeMidContactEndsThePairForBothActiveSides) {
  step(2);
  // Drops the enter and stay lines of the two steps above.
  takeTrace();
  spotCollider().setEnabled(false);
  step();
  EXPECT_EQ(takeTrace(), (std::vector<std::string>{"spot exit player", "player exit spot"}));
  // The exit is reported once; later steps stay silent while the volume is off.
  step(2);
  EXPECT_TRUE(takeTrace().empty());
  // Enabled again while still overlapping: a new contact.
  spotCollider().setEnabled(true);
  step();
  EXPECT_EQ(takeTrace(), (std::vector<std::string>{"spot enter player", "player enter spot"}));
}

TEST_F(Contact, TogglingOffAndOnBetweenTwoStepsKeepsThePair) {
  step();
  takeTrace();
  spotCollider().setEnabled(false);
  spotCollider().setEnabled(true);
  player.setActive(false);
  player.setActive(true);
  // Both sides are on again when the step runs, so it reports a stay and no exit and enter pair.
  step();
  EXPECT_EQ(takeTrace(), (std::vector<std::string>{"spot stay player", "player stay spot"}));
}

TEST_F(Contact, ToggledByACallbackTheContactCarriesOn) {
  // The begging spot disables its own entry volume while the player is entering it.
  struct Sit : Behaviour {
    BoxCollider* entry = nullptr;
    void onTriggerEnter(Collider&) override {
      entry->setEnabled(false);
      entry->setEnabled(true);
    }
  };
  spot.addComponent<Sit>().entry = &spotCollider();
  // Three steps make one enter and two stays; an exit, or a second enter, would mean the toggle
  // had broken the contact.
  step(3);
  EXPECT_EQ(spotRec.enters, 1);
  EXPECT_EQ(spotRec.stays, 2);
  EXPECT_EQ(spotRec.exits, 0);
}

TEST_F(Contact, ADeactivatedSideHearsNothingAndTheActiveSideGetsExit) {
  step();
  takeTrace();
  player.setActive(false);
  // Only spot gets a line: the inactive player's recorder is not called.
  step();
  EXPECT_EQ(takeTrace(), (std::vector<std::string>{"spot exit player"}));
  player.setActive(true);
  step();
  EXPECT_EQ(takeTrace(), (std::vector<std::string>{"spot enter player", "player enter spot"}));
}

TEST_F(Contact, DeactivatingAParentEndsTheContactsOfItsChildren) {
  // Takes the player off the spot, so only contacts with the car can appear in the trace.
  player.transform().setPosition(glm::vec3(10, 0, 0));
  auto& car = object("car", glm::vec3(20, 0, 0));
  car.addComponent<MovingBody>();
  auto& detector = world.createObject("detector", &player);
  auto& sphere = detector.addComponent<SphereCollider>();
  sphere.isTrigger = true;
  record(detector);
  auto& carBox = car.addComponent<BoxCollider>();
  carBox.isTrigger = true;
  record(car);
  // The car is still 10 away here, so its contacts begin with the next step.
  step();
  car.transform().setPosition(glm::vec3(10.5f, 0, 0));
  step();
  takeTrace();
  // Switches off the child detector too. Both have recorders, so their silence is checked along
  // with the car's two exits.
  player.setActive(false);
  step();
  EXPECT_EQ(takeTrace(), (std::vector<std::string>{"car exit player", "car exit detector"}));
}

TEST_F(Contact, DestroyingASideGivesTheSurvivorItsExitAtOnce) {
  step();
  takeTrace();
  world.destroy(player);
  step();  // the destroy happens at the end of this frame; a doomed object hears nothing more
  EXPECT_EQ(takeTrace(), (std::vector<std::string>{"spot stay player", "spot exit player"}));
  step(2);
  EXPECT_TRUE(takeTrace().empty());
  EXPECT_EQ(physics.touchingPairCount(), 0u);
}

TEST_F(Contact, DestroyingAComponentAloneEndsItsPairsForBothSides) {
  step();
  takeTrace();
  world.destroy(spotCollider());
  step();
  // Both objects live on, so unlike a destroyed player each side hears the exit. The stay comes
  // first because the box is still there during the step and goes at the end of the frame.
  EXPECT_EQ(takeTrace(), (std::vector<std::string>{"spot stay player", "player stay spot", "spot exit player",
                                                   "player exit spot"}));
  EXPECT_EQ(physics.colliderCount(), 1u);
}

TEST_F(Contact, UnloadingASceneEndsItsOwnPairsSilentlyAndTellsSurvivors) {
  world.keepAcrossLoads(player);
  // This pair lies wholly in the scene and both sides are recorded, so any report between them
  // during the unload would show in the trace.
  auto& walkerInScene = walker("local", glm::vec3(20, 0, 0));
  record(walkerInScene);
  record(volume("localSpot", glm::vec3(20, 0, 0), glm::vec3(2)));
  step();
  takeTrace();
  world.unloadScene(*world.activeScene());
  // No step follows the unload, so the exit has to arrive during unloadScene() itself.
  EXPECT_EQ(takeTrace(), (std::vector<std::string>{"player exit spot"}));
  EXPECT_EQ(physics.touchingPairCount(), 0u);
  EXPECT_EQ(physics.colliderCount(), 1u);
}

TEST_F(Contact, ACallbackThatDestroysTheOtherObjectIsSafe) {
  struct Eater : Behaviour {
    bool immediate = false;
    void onTriggerEnter(Collider& other) override {
      if (immediate) world().destroyImmediate(other.gameObject());
      else world().destroy(other.gameObject());
    }
  };
  for (bool immediate : {false, true}) {
    // The second eater stands 10 further along z, clear of the first, which is still in the world.
    auto& eater = volume(immediate ? "eaterNow" : "eater", glm::vec3(50, 0, immediate ? 10.0f : 0.0f), glm::vec3(2));
    eater.addComponent<Eater>().immediate = immediate;
    auto& food = walker("food", eater.transform().position());
    // It overlaps the eater in the same step as food, so the step still has a pair to report after
    // the first callback has destroyed something.
    walker("food2", eater.transform().position());  // a second pair whose reports come later
    (void)food;
    step();
    step(2);
    EXPECT_EQ(physics.touchingPairCount(), 1u) << immediate;  // the spot and the player
  }
  EXPECT_FALSE(anyError());
  EXPECT_EQ(world.find("food"), nullptr);
  EXPECT_EQ(world.find("food2"), nullptr);
}

TEST_F(Contact, ACallbackThatMovesTheOtherSideOutIsSeenOnTheNextStep) {
  struct Pusher : Behaviour {
    void onTriggerEnter(Collider& other) override { other.transform().setPosition(glm::vec3(30, 0, 0)); }
  };
  spot.addComponent<Pusher>();
  step();
  // The player still hears its enter although the spot's callback has already moved it to x = 30;
  // the exit waits for the next step.
  EXPECT_EQ(takeTrace(), (std::vector<std::string>{"spot enter player", "player enter spot"}));
  step();
  EXPECT_EQ(takeTrace(), (std::vector<std::string>{"spot exit player", "player exit spot"}));
}

TEST_F(Contact, WalkingThroughAVolumeExitsOnTheStepItIsClear) {
  // Deep contacts must not outlive the overlap when the walker leaves by the far side.
  player.transform().setPosition(glm::vec3(-3.05f, 0, 0));
  step();
  takeTrace();
  int exitStep = -1;
  // Step 43 puts the player at x = 1.25, still overlapping, and step 44 at 1.35, clear of 1.3. No
  // position falls exactly on the limit, where rounding could decide.
  for (int i = 1; i <= 60; ++i) {
    player.transform().setPosition(glm::vec3(-3.05f + 0.1f * i, 0, 0));
    step();
    // The exit count stays at 1 afterwards, so the second test keeps the first step that saw it.
    if (playerRec.exits == 1 && exitStep < 0) exitStep = i;
  }
  // The capsule (radius 0.3) clears the box (half width 1) once x > 1.3.
  EXPECT_EQ(exitStep, 44);
  EXPECT_EQ(spotRec.enters, 1);
  EXPECT_EQ(spotRec.exits, 1);
}

TEST_F(Contact, BecomingATriggerWhileOverlappingStartsAContact) {
  // A begging spot's solid box turns into a trigger when the player sits down inside it.
  auto& box = object("mainbox", glm::vec3(0.5f, 0, 0));
  auto& solid = box.addComponent<BoxCollider>();
  record(box);
  step(2);
  takeTrace();
  // Empties the whole trace but returns only the lines about mainbox, leaving out the stays that
  // spot and player go on reporting.
  auto mainboxLines = [&] {
    std::vector<std::string> out;
    for (const auto& line : takeTrace())
      if (line.find("mainbox") != std::string::npos) out.push_back(line);
    return out;
  };
  solid.isTrigger = true;
  step();
  EXPECT_EQ(mainboxLines(), (std::vector<std::string>{"player enter mainbox", "mainbox enter player"}));
  // Nothing moves: the flag alone ends the contact, and both sides hear it.
  solid.isTrigger = false;
  step();
  EXPECT_EQ(mainboxLines(), (std::vector<std::string>{"player exit mainbox", "mainbox exit player"}));
}

TEST_F(Contact, ARemovedBodyTurnsAPairOfStaticsSilent) {
  step();
  takeTrace();
  // Both colliders stay enabled and overlapping, but with no moving body on either side the pair
  // ends.
  player.getComponent<MovingBody>()->setEnabled(false);
  step();
  EXPECT_EQ(takeTrace(), (std::vector<std::string>{"spot exit player", "player exit spot"}));
  player.getComponent<MovingBody>()->setEnabled(true);
  step();
  // One enter from the first step and one from the body's return.
  EXPECT_EQ(spotRec.enters, 2);
}

}  // namespace
