/*
 * Steps a small world to check pedestrians who panic and calm down, and coin givers who make the
 * penny button appear. A panic raises the AI's patrol speed and starts a routine that looks at the
 * player's distance every three seconds until he is far enough away. A giver inside the tagged
 * volume names itself on the player and shows the button while it stays, and its exit takes both
 * back. The static busy and game over flags hold back parts of this, so the tests change them
 * between steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/MovingBody.h"
#include "game/city/CivilianPeople.h"
#include "game/city/CivilianWithPenny.h"
#include "kit/controller/AiController.h"
#include "kit/controller/ThirdPersonController.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

// Builds pedestrians with an AI and a voice, and keeps raw pointers to the parts of the last one
// built so the tests can read speed and sound directly.
class CivilianPeopleTest : public playertest::PlayerFixture {
 protected:
  // The components are added before any step, so they are all present when the pedestrian has its
  // first frame. The caller must still step once before starting a panic.
  game::CivilianPeople& pedestrian(const glm::vec3& at) {
    auto& o = object("Pedestrian");
    o.transform().setPosition(at);
    ai = &o.addComponent<kit::AiController>();
    ai->loseTargetDistance = 15.0f;
    source = &o.addComponent<engine::AudioSource>();
    source->playOnCreate = false;
    auto& people = o.addComponent<game::CivilianPeople>();
    people.screamingClip = std::make_shared<engine::AudioClip>("scream", 1, 8000, std::vector<std::int16_t>(8000, 100));
    return people;
  }

  std::size_t errorCount() const {
    std::size_t n = 0;
    for (const auto& line : log->lines()) n += line.level == engine::LogLevel::Error ? 1 : 0;
    return n;
  }

  kit::AiController* ai = nullptr;
  engine::AudioSource* source = nullptr;
};

// The player object has no controller component here. The missing player is reported, yet the
// pedestrian finds its own parts and a panic still raises the speed to 1.5.
TEST_F(CivilianPeopleTest, WithoutAPlayerControllerTheErrorIsLoggedAndThePedestrianStillStarts) {
  auto& people = pedestrian({5.0f, 0.0f, 0.0f});
  step();
  EXPECT_TRUE(log->containsError("There is no Player Controller"));
  EXPECT_EQ(people.aiContoller.get(), ai);
  EXPECT_EQ(people.audio_Source.get(), source);
  people.CivilianStart_Running();
  EXPECT_FLOAT_EQ(ai->patrolSpeed, 1.5f);
}

TEST_F(CivilianPeopleTest, AWalkerWithoutAiOrVoiceSaysSoOnceAndAPanicStillStartsItsCalmingCheck) {
  auto& o = object("Bare");
  auto& people = o.addComponent<game::CivilianPeople>();
  step();
  EXPECT_EQ(log->count("CivilianPeople on \"Bare\": there is no AiController on its object"), 1u);
  EXPECT_EQ(log->count("CivilianPeople on \"Bare\": there is no AudioSource on its object"), 1u);
  // Taken after the startup errors, so the equality at the end shows that panicking without parts
  // logs no further error.
  const std::size_t errors = errorCount();
  people.CivilianStart_Running();
  people.CivilianStart_Running();
  EXPECT_EQ(people.routineCount(), 2u);
  // Just past the three-second check. Both routines end there instead of starting another wait.
  advance(3.1f);
  EXPECT_EQ(people.routineCount(), 0u) << "without an AI there is nothing to calm";
  EXPECT_EQ(errorCount(), errors);
}

TEST_F(CivilianPeopleTest, APanicScreamsOnceRunsAndCalmsDownOnceThePlayerIsFarEnough) {
  auto& motor = playerObject->addComponent<kit::ThirdPersonController>();
  auto& people = pedestrian({5.0f, 0.0f, 0.0f});
  step();
  EXPECT_FALSE(log->containsError("There is no Player Controller"));
  EXPECT_EQ(people.playerController.get(), &motor);
  EXPECT_EQ(static_cast<int>(people.civilianGender), 0);

  people.CivilianStart_Running();
  EXPECT_EQ(source->voiceCount(), 1u);
  EXPECT_FLOAT_EQ(ai->patrolSpeed, 1.5f);
  advance(3.1f);  // the player is 5 m away: the check repeats
  EXPECT_FLOAT_EQ(ai->patrolSpeed, 1.5f);
  EXPECT_EQ(people.routineCount(), 1u);
  // The pedestrian was placed at x = 5, so the player is now about 95 m away, well over the lose
  // distance of 15. The next check falls at 6 s, and this advance ends at 6.1 s.
  movePlayer({100.0f, 0.0f, 0.0f});
  advance(3.0f);
  EXPECT_TRUE(log->containsInfo("civilian is Calm Down"));
  EXPECT_FLOAT_EQ(ai->patrolSpeed, 0.55f);
  EXPECT_EQ(people.routineCount(), 0u);
}

// Each panic starts its own chain and does not restart the running one. The first begins at 0 and
// checks at 3 and 6, the second begins at 1 and checks at 4 and 7.
TEST_F(CivilianPeopleTest, TwoPanicsRunTwoChainsThatEachEndWithTheWalkingSpeed) {
  playerObject->addComponent<kit::ThirdPersonController>();
  auto& people = pedestrian({5.0f, 0.0f, 0.0f});
  step();
  people.CivilianStart_Running();
  advance(1.0f);
  people.CivilianStart_Running();
  EXPECT_EQ(people.routineCount(), 2u);
  advance(4.0f);  // t = 5: both chains have checked once and started again
  EXPECT_EQ(people.routineCount(), 2u);
  movePlayer({100.0f, 0.0f, 0.0f});
  advance(1.1f);  // the first chain checks at 6
  EXPECT_EQ(log->count("civilian is Calm Down"), 1u);
  EXPECT_FLOAT_EQ(ai->patrolSpeed, 0.55f);
  // Raised again by hand, because the first chain has already set the walking speed and the second
  // chain's write could not be seen otherwise.
  ai->patrolSpeed = 1.5f;
  advance(1.0f);  // the second at 7
  EXPECT_EQ(log->count("civilian is Calm Down"), 2u);
  EXPECT_FLOAT_EQ(ai->patrolSpeed, 0.55f);
  EXPECT_EQ(people.routineCount(), 0u);
}

// Coin givers walking through a begging spot's pedestrian volume at the origin.
class CivilianWithPennyTest : public playertest::PlayerFixture {
 protected:
  // Moves the player clear of both volumes. The second volume differs in its tag and lies 20 m
  // along x, so a giver can stand in one without touching the other.
  CivilianWithPennyTest() {
    movePlayer({0.0f, 0.0f, -50.0f});
    volume("civilianTrigger", "bagging", {0.0f, 0.0f, 0.0f});
    volume("OtherVolume", "Untagged", {20.0f, 0.0f, 0.0f});
  }
  // Gives the object a moving body and a collider, so that changing its position produces trigger
  // events, and a coin animation on a child object.
  engine::GameObject& giver(const std::string& name, const glm::vec3& at) {
    auto& o = object(name);
    o.transform().setPosition(at);
    o.addComponent<engine::MovingBody>();
    o.addComponent<engine::BoxCollider>().size = glm::vec3(0.5f);
    auto& penny = o.addComponent<game::CivilianWithPenny>();
    penny.coinAnimation = world.createObject(name + "Coin", &o).addComponent<engine::Animation>();
    return o;
  }
  bool pennyButton() const { return shown(registry->pennyButton); }
};

TEST_F(CivilianWithPennyTest, AGiverInsideTheVolumeOffersThePennyButtonUntilItLeaves) {
  auto& a = giver("A", {30.0f, 0.0f, 0.0f});
  step();
  a.transform().setPosition({0.0f, 0.0f, 0.0f});
  step();  // enter only
  EXPECT_FALSE(pennyButton());
  // The offer comes with the stay, one step after the enter.
  step();
  EXPECT_TRUE(pennyButton());
  EXPECT_EQ(player->civilianForPenny.get(), &a);
  EXPECT_TRUE(log->containsInfo("Enable Get Penny Button"));
  a.transform().setPosition({30.0f, 0.0f, 0.0f});
  step();
  EXPECT_FALSE(pennyButton());
  EXPECT_EQ(player->civilianForPenny.get(), nullptr);
}

TEST_F(CivilianWithPennyTest, OtherVolumesOfferNothing) {
  // Stands in the untagged volume for three steps, long enough for an enter and for stays.
  giver("A", {20.0f, 0.0f, 0.0f});
  step(3);
  EXPECT_FALSE(pennyButton());
  EXPECT_EQ(player->civilianForPenny.get(), nullptr);
}

TEST_F(CivilianWithPennyTest, WithSeveralGiversTheLastReportedGivesAndAnyLeavingClearsUntilTheNextStep) {
  auto& a = giver("A", {0.0f, 0.0f, 0.5f});
  auto& b = giver("B", {0.0f, 0.0f, -0.5f});
  step(2);
  EXPECT_EQ(player->civilianForPenny.get(), &b);  // stays are handed out oldest collider first
  b.transform().setPosition({30.0f, 0.0f, 0.0f});
  // The exit clears the choice although a is still inside, and since it comes after a's stay
  // nothing restores the offer within this step.
  step();  // a's stay, then b's exit
  EXPECT_FALSE(pennyButton());
  EXPECT_EQ(player->civilianForPenny.get(), nullptr);
  step();
  EXPECT_TRUE(pennyButton());
  EXPECT_EQ(player->civilianForPenny.get(), &a);
}

TEST_F(CivilianWithPennyTest, DuringAnExchangeTheChosenGiverIsFrozen) {
  auto& a = giver("A", {0.0f, 0.0f, 0.5f});
  step(2);
  ASSERT_EQ(player->civilianForPenny.get(), &a);
  // While this flag is set, neither the stay of b nor the exit of a may change the chosen giver.
  game::GameConstants::isBusyCollectingMoney = true;
  // Hidden by hand, so that the later check shows no stay brings the button back during the
  // exchange.
  registry->pennyButton->setActive(false);
  auto& b = giver("B", {0.0f, 0.0f, -0.5f});
  step(2);
  EXPECT_EQ(player->civilianForPenny.get(), &a);
  EXPECT_FALSE(pennyButton());
  a.transform().setPosition({30.0f, 0.0f, 0.0f});
  step();
  EXPECT_EQ(player->civilianForPenny.get(), &a);
  game::GameConstants::isBusyCollectingMoney = false;
  // With the flag cleared, the next stay of b takes over from a, who left during the exchange.
  step();
  EXPECT_EQ(player->civilianForPenny.get(), &b);
}

TEST_F(CivilianWithPennyTest, AfterGameOverNoButtonIsOfferedButLeavingStillHidesIt) {
  auto& a = giver("A", {0.0f, 0.0f, 0.0f});
  step(2);
  ASSERT_TRUE(pennyButton());
  game::GameConstants::isGameOver = true;
  registry->pennyButton->setActive(false);
  step(2);
  EXPECT_FALSE(pennyButton());
  // Shown by hand, because only a visible button can prove that the exit still hides it after game
  // over.
  registry->pennyButton->setActive(true);
  a.transform().setPosition({30.0f, 0.0f, 0.0f});
  step();
  EXPECT_FALSE(pennyButton());
  EXPECT_EQ(player->civilianForPenny.get(), nullptr);
}

}  // namespace
