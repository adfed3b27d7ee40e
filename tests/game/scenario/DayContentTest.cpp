// The authored content of both kinds of day, played through the scene as a player would: a coin
// day's passers-by hand over coins at the begging spot, an item day's containers open into the
// loot screen and its timing game.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/ui/TextCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/day/GamePlayScript.h"
#include "game/player/GarbageItemContainer.h"
#include "game/player/SliderArrow.h"
#include "game/player/TpsPlayerController.h"
#include "kit/controller/AiController.h"
#include "kit/controller/ItemManager.h"
#include "kit/controller/ThirdPersonController.h"
#include "kit/path/PathFollower.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario {
namespace {

// Plays days of the gameplay scene from the closed objective dialog onwards. startDay sets the day
// number before the load, waits out the wake-up and presses OK; the tests then walk the player up
// to something with walkUpTo, or let time pass, and read the outcome from the components. The coin
// test follows one giver through the handover, the walker tests measure positions over many
// frames, and the loot test runs once for each zone the arrow may be stopped on.
class DayContentTest : public ScenarioTest {
 protected:
  void startDay(int day) {
    game::GameConstants::levelNo = day;
    loadScene("GamePlay");
    stepSeconds(4.1f);
    clickOn("OkButton");
  }

  // Puts the player `distance` metres short of `target` on the line from `from`, then walks him
  // the rest of the way through his controller, `frames` frames long.
  void walkUpTo(const glm::vec3& target, const glm::vec3& from, float distance, int frames) {
    engine::Transform& player = object("Player").transform();
    glm::vec3 away = from - target;
    away.y = 0.0f;
    // The point `from` must differ from `target` on the ground plane, because a zero vector cannot
    // be normalized. With target (10, 0, 0), from (14, 0, 3) and a distance of 3, `away` is 5 long
    // and the start is (12.4, y, 1.8), with y kept from the player.
    glm::vec3 start = target + glm::normalize(away) * distance;
    start.y = player.position().y;
    player.setPosition(start);
    world->step(kFrame);
    auto* motor = player.gameObject().getComponent<kit::ThirdPersonController>();
    ASSERT_NE(motor, nullptr);
    glm::vec3 step = target - start;
    step.y = 0.0f;
    for (int i = 0; i < frames; ++i) {
      // Each frame asks for an equal share of the way, so distance and frame count set the pace:
      // 1.5 m in 30 frames is 0.05 m a frame. The walk goes through the controller because setting
      // the position directly would skip the approach.
      motor->move(step / static_cast<float>(frames), kFrame);
      world->step(kFrame);
    }
  }

  // Checks the condition before each step and once more after the last, so one that already holds
  // costs no frame and one that comes true on the final frame still counts. The time limit is cut
  // down to whole frames.
  bool stepUntil(float seconds, const auto& done) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      world->step(kFrame);
    }
    return done();
  }

  game::GamePlayScript& driver() { return *object("GamePlayScript").getComponent<game::GamePlayScript>(); }
};

TEST_F(DayContentTest, APasserByHandsOverACoinThreeSecondsAfterThePress) {
  startDay(1);
  engine::Transform* spot = object("Day1").transform().find("BeggingSpot");
  ASSERT_NE(spot, nullptr);
  // He starts 1.5 m behind the spot and walks along its forward direction onto it.
  walkUpTo(spot->position(), spot->position() - spot->forward(), 1.5f, 30);
  ASSERT_TRUE(stepUntil(12.0f, [&] { return object("PennyButton").activeLocally(); }))
      << "no passer-by offered a coin within 12 s of sitting down";

  auto* player = object("Player").getComponent<game::TpsPlayerController>();
  ASSERT_NE(player, nullptr);
  // Taken before the press, so the later checks follow this same giver whatever the player's field
  // holds by then.
  engine::GameObject* giver = player->civilianForPenny.get();
  ASSERT_NE(giver, nullptr);
  ASSERT_NE(giver->transform().find("Coin"), nullptr);
  engine::GameObject& coin = giver->transform().find("Coin")->gameObject();
  clickOn("PennyButton");
  EXPECT_FALSE(object("PennyButton").activeLocally());
  EXPECT_TRUE(game::GameConstants::isBusyCollectingMoney);
  EXPECT_TRUE(giver->getComponent<kit::PathFollower>()->isPaused()) << "the giver stops to hand it over";
  // The two waits bracket the three-second mark: nothing may have been counted at 2.8 s, and the
  // 10 must be there at 3.1 s.
  stepSeconds(2.8f);
  EXPECT_EQ(driver().currentCollected_Pennis, 0) << "the coin comes three seconds after the press";
  stepSeconds(0.3f);
  EXPECT_EQ(driver().currentCollected_Pennis, 10);
  EXPECT_TRUE(coin.activeLocally()) << "the giver holds out the coin";
  // A second later the giver walks on and the next one may offer.
  stepSeconds(1.1f);
  EXPECT_FALSE(game::GameConstants::isBusyCollectingMoney);
  EXPECT_FALSE(coin.activeLocally());
  EXPECT_FALSE(giver->getComponent<kit::PathFollower>()->isPaused()) << "the giver walks on";
  EXPECT_EQ(errorLines(), "");
}

TEST_F(DayContentTest, TheCityWalkersStrollRoundTheirBlocksOnTheSidewalk) {
  startDay(2);
  std::vector<std::pair<engine::Transform*, glm::vec3>> walkers;
  for (engine::GameObject* o : world->objects())
    if (o->name().starts_with("Pedestrian") && o->getComponent<kit::AiController>())
      walkers.emplace_back(&o->transform(), o->transform().position());
  // Without a minimum, a scene with no matching walkers would pass, as the loop below would have
  // nothing to check.
  ASSERT_GE(walkers.size(), 10u);
  stepSeconds(4.0f);
  for (auto& [walker, from] : walkers) {
    const glm::vec3 at = walker->position();
    EXPECT_GT(glm::distance(from, at), 1.0f) << walker->gameObject().name() << " stood still";
    // Four seconds at 0.8 m/s is 3.2 m. The distance is a straight line from the start, so turning
    // a corner can only make it shorter.
    EXPECT_LT(glm::distance(from, at), 4.0f * 0.8f) << walker->gameObject().name() << " hurried";
    // The sidewalk ring of a central block lies 12-15 m from its centre along either axis.
    const float ring = std::max(std::abs(std::abs(at.x) - 20.0f), std::abs(std::abs(at.z) - 20.0f));
    EXPECT_GT(ring, 12.0f) << walker->gameObject().name() << " walked into the buildings";
    EXPECT_LT(ring, 15.0f) << walker->gameObject().name() << " stepped into the street";
  }
  EXPECT_EQ(errorLines(), "");
}

// What one run of walk() measured. The minimum fields start far above real values so that the
// first sample replaces them.
struct CrowdWalk {
  double pressedShare = 0.0;  // of the walker-frames, those within 0.75 m of another walker
  float closest = 100.0f;
  int fewestCorners = 1000;
  float shortestWalk = 1000.0f;
};

class CityWalkersTest : public DayContentTest {
 protected:
  // Four minutes of day 2's city walkers, all giving way or none; the player stands at the start,
  // on the sidewalk they walk.
  CrowdWalk walk(bool giveWay) {
    startDay(2);
    std::vector<kit::AiController*> walkers;
    for (engine::GameObject* o : world->objects())
      if (o->name().starts_with("Pedestrian"))
        if (auto* ai = o->getComponent<kit::AiController>()) walkers.push_back(ai);
    // An ASSERT returns without a value, which a function returning a CrowdWalk does not allow, so
    // this has to be an EXPECT and the run goes on after a failure.
    EXPECT_GE(walkers.size(), 10u);
    // Set only after startDay has stepped its opening seconds, so the measured time begins from
    // wherever the scene's own setting has brought the walkers.
    for (auto* ai : walkers) ai->giveWay = giveWay;
    std::vector<int> corners(walkers.size(), 0);
    std::vector<float> walked(walkers.size(), 0.0f);
    std::vector<std::size_t> last(walkers.size());
    std::vector<glm::vec3> at(walkers.size());
    for (std::size_t i = 0; i < walkers.size(); ++i) {
      last[i] = walkers[i]->waypointIndex();
      at[i] = walkers[i]->transform().position();
    }
    CrowdWalk result;
    long pressed = 0, samples = 0;
    for (int frame = 0; frame < 240 * 60; ++frame) {
      world->step(kFrame);
      for (std::size_t i = 0; i < walkers.size(); ++i) {
        if (walkers[i]->waypointIndex() != last[i]) ++corners[i];
        last[i] = walkers[i]->waypointIndex();
        const glm::vec3 now = walkers[i]->transform().position();
        // Adds up the ground covered frame by frame. The distance from the start would not do,
        // since a walker who has gone once round his loop is back where he began.
        walked[i] += glm::length(glm::vec2(now.x - at[i].x, now.z - at[i].z));
        at[i] = now;
      }
      // A second pass, so that the distances compare positions of the same frame; in the first
      // pass some entries of `at` would still be a frame old.
      for (std::size_t i = 0; i < walkers.size(); ++i) {
        float nearest = 100.0f;
        for (std::size_t j = 0; j < walkers.size(); ++j)
          if (j != i) nearest = std::min(nearest, glm::length(glm::vec2(at[i].x - at[j].x, at[i].z - at[j].z)));
        result.closest = std::min(result.closest, nearest);
        // Both walkers of a close pair count: with ten walkers and one such pair, the frame adds 2
        // pressed out of 10 samples.
        pressed += nearest < 0.75f;
        ++samples;
      }
    }
    result.pressedShare = static_cast<double>(pressed) / static_cast<double>(samples);
    for (std::size_t i = 0; i < walkers.size(); ++i) {
      result.fewestCorners = std::min(result.fewestCorners, corners[i]);
      result.shortestWalk = std::min(result.shortestWalk, walked[i]);
    }
    return result;
  }
};

TEST_F(CityWalkersTest, TheyGiveWayInsteadOfWalkingPressedAgainstEachOther) {
  // Two capsules of 0.35 m touch at 0.7 m.
  const CrowdWalk pressing = walk(false);
  // The run without giving way is the control: it shows that the measure does pick up pressing,
  // without which a low share in the second run would prove nothing.
  ASSERT_GT(pressing.pressedShare, 0.05) << "without giving way, faster walkers catch up and press on";
  const CrowdWalk giving = walk(true);
  EXPECT_LT(giving.pressedShare, 0.02);
  EXPECT_GT(giving.closest, 0.65f) << "two walkers sank into each other";
  // Round and round their loops (sides of 26.8 m), nobody held up for long: the slowest walk
  // 0.5 m/s, and so do those who keep behind them.
  EXPECT_GE(giving.fewestCorners, 4);
  // At 0.5 m/s, 240 s give 120 m, or about 4.5 sides of 26.8 m, hence at least four corners. The
  // factor 0.9 allows for short hold-ups and leaves 108 m.
  EXPECT_GT(giving.shortestWalk, 0.9f * 0.5f * 240.0f);
  EXPECT_EQ(errorLines(), "");
}

TEST_F(DayContentTest, BumpingIntoAWalkerSendsItRunning) {
  startDay(2);
  engine::GameObject& walker = object("Pedestrian02");
  ASSERT_NE(walker.transform().find("BumpVolume"), nullptr);
  auto* ai = walker.getComponent<kit::AiController>();
  ASSERT_NE(ai, nullptr);
  const float calm = ai->patrolSpeed;
  // The target is where the walker is at the call. Twelve frames are so short that it has hardly
  // moved on when he arrives.
  walkUpTo(walker.transform().position(), walker.transform().position() + walker.transform().right(), 1.2f, 12);
  EXPECT_GT(ai->patrolSpeed, calm) << "the bumped walker runs";
  EXPECT_EQ(errorLines(), "");
}

// One stop of the arrow: the name of the zone object to stop over, and the number of items that
// stop must yield, 0 for a miss.
struct StopCase {
  const char* zone;
  int items;
};

class LootTest : public DayContentTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(LootTest, WalkingIntoAContainerOpensTheLootAndAStopOverGreenFindsTheItem) {
  startDay(2);
  engine::Transform* bin = object("Day2").transform().find("GarbageContainer1");
  ASSERT_NE(bin, nullptr);
  EXPECT_FALSE(object("GarbageOpenButton").activeLocally());
  walkUpTo(bin->position(), object("SpawnDay2").transform().position(), 3.0f, 40);
  stepSeconds(0.1f);
  ASSERT_TRUE(object("GarbageOpenButton").activeLocally()) << "standing by the container shows the open button";

  clickOn("GarbageOpenButton");
  EXPECT_TRUE(object("Collector_UI").activeLocally());
  EXPECT_FALSE(object("player_UI").activeLocally());
  auto* hint = object("Hint").getComponent<engine::Text>();
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->text(), "-单击问号以查找唯一项目。");

  clickOn("ItemImage");
  ASSERT_TRUE(object("GameSlider_UI").activeLocally());
  // Wait for the sweeping arrow to come over the zone, then stop it.
  engine::Transform& arrow = object("SliderArrow").transform();
  engine::Transform& zone = object(GetParam().zone).transform();
  const float reach = 20.0f * zone.worldScale().x;
  ASSERT_TRUE(stepUntil(6.0f, [&] { return std::abs(arrow.position().x - zone.position().x) < reach; }))
      << "the arrow never came over " << GetParam().zone;
  clickOn("StopButton");
  stepSeconds(2.3f);

  EXPECT_EQ(driver().currentCollected_Items, GetParam().items);
  auto* items = object("Player").getComponent<kit::ItemManager>();
  ASSERT_NE(items, nullptr);
  auto* loot = bin->find("Volume")->gameObject().getComponent<game::GarbageItemContainer>();
  ASSERT_NE(loot, nullptr);
  EXPECT_EQ(items->amountOf(loot->_ItemRefenrce.id), GetParam().items);
  EXPECT_EQ(loot->isUsed, GetParam().items > 0);
  if (GetParam().items > 0) {
    EXPECT_EQ(hint->text(), engine::localized(*world, loot->itemDiscription));
    EXPECT_FALSE(object("GameSlider_UI").activeLocally()) << "the timing game closes on a find";
  }
  EXPECT_EQ(errorLines(), "");
}

// However the stop button is pressed around a stop on green (once, again while the arrow stands,
// again just before it sweeps), that stop finds exactly one item, two seconds after it, and the
// next container's timing game starts from a sweeping arrow.
TEST_F(DayContentTest, EachStopOnGreenFindsOneItemWhateverThePressesAroundIt) {
  startDay(2);
  // Seconds after the first press; -1: none; 0: the moment the arrow sweeps again, before the
  // find closes the timing game.
  const float secondPress[] = {0.6f, 0.0f, -1.0f, 1.9f};
  glm::vec3 from = object("SpawnDay2").transform().position();
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("container " + std::to_string(i + 1));
    engine::Transform* bin = object("Day2").transform().find("GarbageContainer" + std::to_string(i + 1));
    ASSERT_NE(bin, nullptr);
    walkUpTo(bin->position(), from, 3.0f, 40);
    from = bin->position();
    stepSeconds(0.1f);
    ASSERT_TRUE(object("GarbageOpenButton").activeLocally());
    clickOn("GarbageOpenButton");
    clickOn("ItemImage");
    ASSERT_TRUE(object("GameSlider_UI").activeLocally());
    engine::Transform& arrow = object("SliderArrow").transform();
    engine::Transform& green = object("Green").transform();
    const float reach = 20.0f * green.worldScale().x;
    const float startX = arrow.position().x;
    stepSeconds(0.2f);
    EXPECT_NE(arrow.position().x, startX) << "the arrow sweeps as the timing game opens";
    // Pressed on a frame without a physics step, the stop meets the zone a frame later: its find
    // comes a frame after the arrow sweeps again, so a press can land in between.
    const engine::Time& time = world->time();
    ASSERT_TRUE(stepUntil(6.0f, [&] {
      return std::abs(arrow.position().x - green.position().x) < reach &&
             time.fixedTime() + time.fixedDeltaTime() > time.time() + kFrame + 1e-6;
    }));
    const int before = driver().currentCollected_Items;
    clickOn("StopButton");
    if (secondPress[i] > 0.0f) {
      stepSeconds(secondPress[i]);
      clickOn("StopButton");
    } else if (secondPress[i] == 0.0f) {
      auto* slider = arrow.gameObject().getComponent<game::SliderArrow>();
      ASSERT_NE(slider, nullptr);
      ASSERT_TRUE(stepUntil(1.0f, [&] { return slider->rewardStarted(); }));
      ASSERT_TRUE(stepUntil(2.5f, [&] { return !slider->rewardStarted(); }));  // set sweeping again
      clickOn("StopButton");
    }
    ASSERT_TRUE(stepUntil(2.5f, [&] { return driver().currentCollected_Items > before; })) << "the stop found nothing";
    stepSeconds(2.5f);
    EXPECT_EQ(driver().currentCollected_Items, before + 1);
    EXPECT_FALSE(object("GameSlider_UI").activeLocally());
    EXPECT_FALSE(bin->find("ContainerMarker")->gameObject().activeInTree()) << "an emptied bin is marked no more";
    if (i < 3) clickOn("BackButton");  // the fourth wins the day, whose panel closes the loot screen
  }
  EXPECT_TRUE(object("ResultsPanel").activeInTree());
  EXPECT_EQ(errorLines(), "");
}

// The zone name becomes the test's suffix, so it has to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Stops, LootTest,
                         ::testing::Values(StopCase{"Green", 1}, StopCase{"RedLeft", 0}),
                         [](const auto& info) { return std::string(info.param.zone); });

}  // namespace
}  // namespace scenario
