/*
 * Checks how a summons picks the policeman nearest to the player, alerts him and lights a star,
 * and how policemen leave the list. A summons passes a two-second gate, measures the listed
 * policemen and alerts the nearest unless he is already alerted. Removing a policeman also asks
 * for a new summons, so the same gate decides whether a successor is alerted. Log lines serve as
 * evidence of how far a call got.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/city/PoliceContainer.h"
#include "game/city/PoliceMan.h"
#include "kit/controller/AiController.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

using game::PoliceContainer;
using game::PoliceMan;

class PoliceTest : public playertest::PlayerFixture {
 protected:
  // The container needs the player's transform to measure distances, and it is entered in the
  // registry before a policeman exists.
  PoliceTest() {
    container = &object("Police").addComponent<PoliceContainer>();
    container->tpsControler = playerObject->transform();
    registry->_policeContainerScript = *container;
  }
  // Policemen along x at these distances from the player (who stands at the origin).
  void policemen(const std::vector<float>& xs) {
    // The test's own pointers and the container's list are filled in the same order. They stop
    // matching by position once a policeman is removed.
    for (std::size_t i = 0; i < xs.size(); ++i) {
      auto& o = object("Officer" + std::to_string(i));
      o.transform().setPosition({xs[i], 0.0f, 0.0f});
      o.addComponent<kit::AiController>();
      men.push_back(&o.addComponent<PoliceMan>());
      container->policeMen.emplace_back(*men.back());
    }
    step();  // the container numbers them on its first frame
  }
  // Counts the stars actually shown, which the tests compare with the driver's own counter or with
  // the number expected.
  int starsLit() const {
    int n = 0;
    for (const auto& s : driver->policeStars) n += shown(s) ? 1 : 0;
    return n;
  }

  PoliceContainer* container = nullptr;
  std::vector<PoliceMan*> men;
};

TEST_F(PoliceTest, TheContainerNumbersItsPolicemenInListOrder) {
  policemen({30.0f, 10.0f, 20.0f});
  // The numbers follow the list and not the distance: the nearest, at 10, gets number 1.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(men[static_cast<std::size_t>(i)]->indexNumber, i);
  EXPECT_EQ(men[0]->aiController.get(), men[0]->gameObject().getComponent<kit::AiController>());
}

TEST_F(PoliceTest, ASummonsAlertsTheNearestPolicemanForTheHuntAndLightsAStar) {
  policemen({30.0f, 10.0f, 20.0f});
  container->FindNearestPoliceMan();
  EXPECT_TRUE(men[1]->isAlerted);
  EXPECT_FALSE(men[0]->isAlerted);
  EXPECT_FALSE(men[2]->isAlerted);
  EXPECT_EQ(container->selectedPolice_Index, 1);
  const kit::AiController& ai = *men[1]->aiController;
  // An alert widens all three distances to 200, so the hunt covers far more than the 10 m between
  // them here.
  EXPECT_EQ(ai.minDetectDistance, 200.0f);
  EXPECT_EQ(ai.maxDetectDistance, 200.0f);
  EXPECT_EQ(ai.loseTargetDistance, 200.0f);
  EXPECT_TRUE(ai.aggressiveAtFirstSight);
  EXPECT_EQ(starsLit(), 1);
  EXPECT_TRUE(log->containsInfo("Älerted Police Man Index is: 1"));
  EXPECT_TRUE(log->containsInfo("Next Police Man: Officer1"));
}

TEST_F(PoliceTest, TwoSummonsesWithinTwoSecondsAlertOnePoliceman) {
  policemen({10.0f, 20.0f});
  container->FindNearestPoliceMan();
  // From x = 25 the distances are 15 and 5, so only the time gate can keep the second policeman
  // calm.
  movePlayer({25.0f, 0.0f, 0.0f});  // now the other one is nearer
  advance(1.9f);
  container->FindNearestPoliceMan();
  EXPECT_FALSE(men[1]->isAlerted);
  // One line is written on each call and the other only past the gate, hence two against one.
  EXPECT_EQ(log->count("outter"), 2u);
  EXPECT_EQ(log->count("Inner"), 1u);
  // Brings the time since the first summons to 2.1 s, just past the gate.
  advance(0.2f);
  container->FindNearestPoliceMan();
  EXPECT_TRUE(men[1]->isAlerted);
  EXPECT_EQ(starsLit(), 2);
}

TEST_F(PoliceTest, ASummonsWhoseNearestIsAlreadyAlertedAlertsNobody) {
  policemen({10.0f, 20.0f});
  container->FindNearestPoliceMan();
  advance(2.1f);
  // The gate is open again, but the nearest is still the alerted man at 10. The search does not
  // move on to the man at 20.
  container->FindNearestPoliceMan();
  EXPECT_FALSE(men[1]->isAlerted);
  EXPECT_EQ(driver->activeStarts, 1);
  EXPECT_EQ(log->count("Älerted Police Man Index is"), 1u);
}

TEST_F(PoliceTest, OfEquallyNearPolicemenTheFirstInTheListIsChosen) {
  // Both stand 15 m from the player, so only the list order can decide.
  policemen({-15.0f, 15.0f});
  container->FindNearestPoliceMan();
  EXPECT_TRUE(men[0]->isAlerted);
  EXPECT_FALSE(men[1]->isAlerted);
  EXPECT_EQ(container->selectedPolice_Index, 0);
}

TEST_F(PoliceTest, TheFourthAlertedPolicemanWithThreeStarsLightsNothingMore) {
  policemen({10.0f, 20.0f, 30.0f, 40.0f});
  // Alerts each man directly, without the container and its two-second gate. The fourth is alerted
  // although the stars stop at three.
  for (int i = 0; i < 4; ++i) {
    men[static_cast<std::size_t>(i)]->AlertPoliceMan();
  }
  EXPECT_EQ(driver->activeStarts, 3);
  EXPECT_EQ(starsLit(), 3);
  EXPECT_TRUE(men[3]->isAlerted);
}

TEST_F(PoliceTest, AnEmptyListAlertsNobody) {
  step();
  container->FindNearestPoliceMan();
  EXPECT_EQ(driver->activeStarts, 0);
  EXPECT_FALSE(log->containsInfo("Next Police Man"));
}

TEST_F(PoliceTest, ALeavingPolicemanTakesHimselfOffTheListAndTheNextNearestTakesOver) {
  policemen({10.0f, 20.0f, 30.0f});
  container->FindNearestPoliceMan();
  // The removal below makes a summons of its own, so the gate must have opened for a successor to
  // be alerted.
  advance(2.1f);
  men[0]->RemoveThisPoliceMan();
  EXPECT_TRUE(log->containsInfo("My index is: 0"));
  EXPECT_TRUE(log->containsInfo("i: 0Deleted Police Officer: Officer0"));
  ASSERT_EQ(container->policeMen.size(), 2u);
  EXPECT_EQ(container->policeMen[0].get(), men[1]);
  EXPECT_TRUE(men[1]->isAlerted);
  // The removed man's star stays lit and his successor adds the second.
  EXPECT_EQ(starsLit(), 2);
}

TEST_F(PoliceTest, AfterAnEarlierRemovalTheCallerStillRemovesHimselfAndNobodyElse) {
  policemen({10.0f, 20.0f, 30.0f});
  men[0]->RemoveThisPoliceMan();
  advance(2.1f);
  // His number is still 2, but he now stands at position 1; the last number points past the end.
  men[2]->RemoveThisPoliceMan();
  ASSERT_EQ(container->policeMen.size(), 1u);
  EXPECT_EQ(container->policeMen[0].get(), men[1]);
  EXPECT_FALSE(log->containsError("no policeman at list position"));
}

TEST_F(PoliceTest, ARemovalWithinTwoSecondsOfASummonsAlertsNobodyNew) {
  policemen({10.0f, 20.0f});
  container->FindNearestPoliceMan();
  // Still inside the two seconds, so the removal shortens the list but its summons has no effect.
  advance(1.0f);
  men[0]->RemoveThisPoliceMan();
  EXPECT_EQ(container->policeMen.size(), 1u);
  EXPECT_FALSE(men[1]->isAlerted);
  EXPECT_EQ(starsLit(), 1);
}

TEST_F(PoliceTest, APolicemanWithoutAiSaysSoWhenCreatedAndAnAlertStillLightsAStar) {
  auto& o = object("Bare");
  auto& man = o.addComponent<PoliceMan>();
  // Entered by hand, because the fixture's helper gives each policeman an AI.
  container->policeMen.emplace_back(man);
  step();
  EXPECT_TRUE(log->containsError("PoliceMan on \"Bare\": there is no AiController on his object"));
  container->FindNearestPoliceMan();
  EXPECT_TRUE(man.isAlerted);
  EXPECT_EQ(starsLit(), 1);
}

TEST_F(PoliceTest, AListPositionOutsideTheListIsAnErrorLine) {
  policemen({10.0f});
  container->Remove_PoliceMan_FromList(3);
  // A negative position must leave the list as untouched as one past its end.
  container->Remove_PoliceMan_FromList(-1);
  EXPECT_EQ(container->policeMen.size(), 1u);
  EXPECT_TRUE(log->containsError("no policeman at list position 3"));
}

}  // namespace
