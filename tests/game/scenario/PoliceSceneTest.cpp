// The police of the shipped gameplay scene: a pedestrian the player walks into calls them, the
// nearest policeman hunts him and a wanted star lights.
#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/city/PoliceContainer.h"
#include "game/city/PoliceMan.h"
#include "game/city/PoliceWitness.h"
#include "game/core/GameConstants.h"
#include "game/core/PreferenceKeys.h"
#include "game/day/GamePlayScript.h"
#include "kit/controller/AiController.h"
#include "kit/controller/HudMessages.h"
#include "kit/controller/ThirdPersonController.h"
#include "kit/controller/ThirdPersonCamera.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario {
namespace {

// These tests run a day, cause a summons and then step the world frame by frame, reading the
// outcome from the lit stars, the policemen's alert flags and AI states, the caption and the
// player's health. A day has to be running first, because the other helpers look up objects in the
// loaded scene. The summons comes either from real input that walks the player into a pedestrian,
// or from a direct call on that pedestrian's witness when only the chase matters. The two
// parameterized fixtures further down reuse these helpers, one with sound cues on and off, the
// other over days and starting places.
class PoliceSceneTest : public ScenarioTest {
 protected:
  void runningDay(int day) {
    // Set before the load, so that whatever the scene reads as it starts already sees the chosen
    // day. The 4.2 s then give the objective dialog time to open, since its OkButton is what
    // starts the day.
    game::GameConstants::levelNo = day;
    loadScene("GamePlay");
    stepSeconds(4.2f);
    clickOn("OkButton");
  }
  // Puts the player 2.5 m from the pedestrian, facing him, with the camera behind.
  void faceFromBehind(engine::GameObject& pedestrian) {
    engine::Transform& player = object("Player").transform();
    const glm::vec3 at = pedestrian.transform().position();
    // With the pedestrian at x = 10 the player lands at x = 12.5, and the yaw of -90 degrees turns
    // him to look along negative x, straight at the pedestrian.
    const glm::vec3 from = at + glm::vec3(2.5f, 0.0f, 0.0f);
    player.setPosition(from);
    player.setEulerAngles({0.0f, -90.0f, 0.0f});
    object("PlayerCamera").getComponent<kit::ThirdPersonCamera>()->snapBehindTarget();
    world->step(kFrame);
  }
  int starsLit() {
    int n = 0;
    // A star counts as lit when its first child is switched on, so the star objects themselves say
    // nothing. Stars 1 to 3 are children 0 to 2 of the row.
    for (int i = 1; i <= 3; ++i) n += object("WantedStars").transform().child(static_cast<std::size_t>(i - 1))->child(0)->gameObject().activeLocally() ? 1 : 0;
    return n;
  }
  // Measures straight-line distance at the moment of the call, so it has to be asked before the
  // policemen have moved far. Gives null when there are none, and the first one found on a tie.
  game::PoliceMan* nearestPoliceman() {
    const glm::vec3 at = object("Player").transform().position();
    game::PoliceMan* best = nullptr;
    float distance = std::numeric_limits<float>::max();
    for (game::PoliceMan* man : world->findObjectsOfType<game::PoliceMan>()) {
      const float d = glm::distance(man->transform().position(), at);
      if (d < distance) {
        distance = d;
        best = man;
      }
    }
    return best;
  }
};

TEST_F(PoliceSceneTest, TheDistrictHasPolicemenAtTheirPostsNoneAlerted) {
  runningDay(1);
  auto men = world->findObjectsOfType<game::PoliceMan>();
  EXPECT_GE(men.size(), 4u);
  auto* police = world->findObjectOfType<game::PoliceContainer>();
  ASSERT_NE(police, nullptr);
  // Comparing the counts catches a policeman who stands in the scene but is missing from the
  // container's list.
  EXPECT_EQ(police->policeMen.size(), men.size());
  for (auto* man : men) {
    EXPECT_FALSE(man->isAlerted);
    EXPECT_TRUE(man->gameObject().hasTag("Enemy"));
    EXPECT_EQ(man->aiController->state(), kit::AiController::State::Patrol);
  }
  EXPECT_EQ(starsLit(), 0);
  EXPECT_EQ(errorLines(), "");
}

TEST_F(PoliceSceneTest, WalkingIntoAPedestrianCallsTheNearestPolicemanWhoHuntsThePlayer) {
  runningDay(1);
  engine::GameObject& pedestrian = object("Pedestrian02");
  faceFromBehind(pedestrian);
  world->input().setAxis("Vertical", 1.0f, "test");
  // Two seconds of walking at most. The loop also ends if the day stops, and it leaves at the
  // first star so that the nearest policeman is picked before he has run anywhere.
  for (int i = 0; i < 120 && game::GameConstants::isGameStarted && starsLit() == 0; ++i) world->step(kFrame);
  world->input().setAxis("Vertical", 0.0f, "test");
  ASSERT_EQ(starsLit(), 1) << "no summons";
  game::PoliceMan* hunter = nearestPoliceman();
  ASSERT_NE(hunter, nullptr);
  EXPECT_TRUE(hunter->isAlerted);
  EXPECT_EQ(world->findObjectOfType<kit::HudMessages>()->current(), "有人报警了！警察来了！");
  stepSeconds(1.0f);
  EXPECT_EQ(hunter->aiController->state(), kit::AiController::State::Chase);
  const float before = glm::distance(hunter->transform().position(), object("Player").transform().position());
  stepSeconds(2.0f);
  // He must gain more than 3 m in 2 s: from 20 m away he has to be nearer than 17 m. Being in the
  // Chase state alone would not show that he moves.
  EXPECT_LT(glm::distance(hunter->transform().position(), object("Player").transform().position()), before - 3.0f);
  EXPECT_EQ(errorLines(), "");
}

TEST_F(PoliceSceneTest, APedestrianWalkingIntoAPlayerWhoStandsStillCallsNobody) {
  runningDay(1);
  engine::GameObject& pedestrian = object("Pedestrian02");
  auto* ai = pedestrian.getComponent<kit::AiController>();
  ASSERT_NE(ai, nullptr);
  ASSERT_FALSE(ai->waypoints.empty());
  // Stand on his way, just ahead of him.
  const glm::vec3 next = ai->waypoints[ai->waypointIndex()]->position();
  const glm::vec3 at = pedestrian.transform().position();
  // The direction to the next waypoint is cut to length 1 and stretched to 1.5 m, which puts the
  // player on the pedestrian's path whatever the distance to that waypoint. No axis is pushed, so
  // any contact comes from the pedestrian.
  object("Player").transform().setPosition(at + glm::normalize(next - at) * 1.5f);
  // Neither walks through the other.
  float closest = 100.0f;
  for (int i = 0; i < 240; ++i) {
    world->step(kFrame);
    const glm::vec3 a = pedestrian.transform().position(), b = object("Player").transform().position();
    // Height is left out, so a difference in where the two pivots sit cannot pass for distance.
    closest = std::min(closest, glm::length(glm::vec2(a.x - b.x, a.z - b.z)));
  }
  EXPECT_GT(closest, 0.6f);
  EXPECT_EQ(starsLit(), 0);
  for (auto* man : world->findObjectsOfType<game::PoliceMan>()) EXPECT_FALSE(man->isAlerted);
}

}  // namespace
}  // namespace scenario

namespace scenario {
namespace {

// With 声音提示 on, the summons is captioned where the player looks; with it off, nothing is.
class PoliceCaptionTest : public PoliceSceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PoliceCaptionTest, TheSummonsIsCaptionedOnlyWithSoundCuesOn) {
  const bool cues = GetParam();
  // Stored before the day is loaded, so the scene starts with the setting already in place.
  world->prefs().setInt(game::prefkeys::kSoundCues, cues ? 1 : 0);
  runningDay(1);
  EXPECT_FALSE(object("SoundCuePanel").activeInTree());
  faceFromBehind(object("Pedestrian02"));
  world->input().setAxis("Vertical", 1.0f, "test");
  for (int i = 0; i < 120 && starsLit() == 0; ++i) world->step(kFrame);
  world->input().setAxis("Vertical", 0.0f, "test");
  ASSERT_EQ(starsLit(), 1) << "no summons";
  // One more frame after the star lights, so that the caption panel has had a step in which to
  // appear.
  world->step(kFrame);
  engine::GameObject& panel = object("SoundCuePanel");
  EXPECT_EQ(panel.activeInTree(), cues);
  if (cues) {
    EXPECT_EQ(object("Caption").getComponent<engine::Text>()->text(), "（警笛：有人报了警）");
    const engine::Rect r = engine::screenRectOf(panel);
    const glm::ivec2 screen = world->app().screenSize();
    // Compares the middles: on a screen 1280 wide, a panel at x 440 and 400 wide has its middle at
    // 640 and passes. One pixel is left for rounding.
    EXPECT_LT(std::abs(r.x + r.width * 0.5f - screen.x * 0.5f), 1.0f) << "in the middle, where the player looks";
    stepSeconds(3.0f);
    EXPECT_FALSE(panel.activeInTree()) << "a caption goes after a while";
  }
  EXPECT_EQ(errorLines(), "");
}

INSTANTIATE_TEST_SUITE_P(SoundCues, PoliceCaptionTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "On" : "Off"); });

}  // namespace
}  // namespace scenario

namespace scenario {
namespace {

// Called while the player is at a day's start or sitting on its spot, the hunter comes round the
// houses between them (through the yard behind, or along the streets) and catches him: he is hit
// within the time a run round a block takes. On day 1 a straight run ended against a back wall.
struct CatchCase {
  int day;
  bool seated;
  // Lets a failing case print as "day 3 seated" instead of raw bytes.
  friend void PrintTo(const CatchCase& c, std::ostream* os) { *os << "day " << c.day << (c.seated ? " seated" : ""); }
};

class PoliceCatchTest : public PoliceSceneTest, public ::testing::WithParamInterface<CatchCase> {};

TEST_P(PoliceCatchTest, TheHunterComesRoundTheHousesAndCatchesThePlayer) {
  runningDay(GetParam().day);
  if (GetParam().seated) sitOnTheSpot(GetParam().day);
  // A fatal assertion inside a helper leaves only that helper, so the test has to stop itself
  // here.
  if (HasFatalFailure()) return;
  // What the bump volume of a walker he ran into calls.
  auto* witness = object("Pedestrian02").getComponent<game::PoliceWitness>();
  ASSERT_NE(witness, nullptr);
  witness->CallPolice();
  ASSERT_EQ(starsLit(), 1) << "no summons";
  game::PoliceMan* hunter = nullptr;
  // Takes the one who was really alerted instead of working out the nearest again, so the chase is
  // followed whoever was chosen.
  for (game::PoliceMan* man : world->findObjectsOfType<game::PoliceMan>())
    if (man->isAlerted) hunter = man;
  ASSERT_NE(hunter, nullptr);
  auto* player = object("Player").getComponent<kit::ThirdPersonController>();
  const float health = player->currentHealth;
  const auto apart = [&] {
    const glm::vec3 a = hunter->transform().position(), b = object("Player").transform().position();
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
  };
  float nearest = apart();
  // Up to 2400 frames, or 40 s, ending at the first loss of health. The nearest approach is kept
  // only for the failure message, to tell a hunter who got stuck from one who arrived and did not
  // hit.
  for (int i = 0; i < 40 * 60 && player->currentHealth >= health; ++i) {
    world->step(kFrame);
    nearest = std::min(nearest, apart());
  }
  EXPECT_LT(player->currentHealth, health) << hunter->gameObject().name() << " came no nearer than " << nearest
                                           << " m in 40 s";
  // Health alone does not say who took it; the hunter must also be within his own reach in the
  // frame where it dropped.
  EXPECT_LE(apart(), hunter->aiController->attackDistance);
  EXPECT_EQ(errorLines(), "");
}

std::vector<CatchCase> everyDaysStartAndSpot() {
  std::vector<CatchCase> cases;
  for (int day = 1; day <= 10; ++day) {
    cases.push_back({day, false});
    // Odd days are also played seated, which makes 15 cases: ten starts and five spots.
    if (day % 2 == 1) cases.push_back({day, true});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Days, PoliceCatchTest, ::testing::ValuesIn(everyDaysStartAndSpot()), [](const auto& info) {
  return "Day" + std::to_string(info.param.day) + (info.param.seated ? "SeatedOnTheSpot" : "AtTheStart");
});

}  // namespace
}  // namespace scenario
