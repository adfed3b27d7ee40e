// A coin day's begging spot in the authored scene: stepping onto the cardboard seats the player
// there for the day, lays the cloth and opens the pedestrian volume in front of him, and the
// spot's passers-by start offering coins.
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ShapeRenderer.h"
#include "game/core/GameConstants.h"
#include "kit/controller/ThirdPersonController.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario {
namespace {

TEST_F(ScenarioTest, SteppingOntoTheDaysSpotSeatsThePlayer) {
  game::GameConstants::levelNo = 3;
  loadScene("GamePlay");
  stepSeconds(4.1f);
  clickOn("OkButton");
  ASSERT_TRUE(object("ObjectivePointer").activeLocally());

  sitOnTheSpot(3);
  if (HasFatalFailure()) return;
  engine::Transform* spot = object("Day3").transform().find("BeggingSpot");
  engine::Transform& player = object("Player").transform();
  auto* motor = player.gameObject().getComponent<kit::ThirdPersonController>();
  stepSeconds(0.2f);

  ASSERT_NE(spot->find("Cloth"), nullptr);
  EXPECT_TRUE(spot->find("Cloth")->gameObject().activeInTree());
  EXPECT_TRUE(spot->find("PedestrianVolume")->gameObject().activeInTree());
  EXPECT_FALSE(spot->find("Ring")->gameObject().getComponent<engine::ShapeRenderer>()->enabled());
  EXPECT_FALSE(object("ObjectivePointer").activeLocally()) << "the pointer's job is done";
  EXPECT_FALSE(object("player_UI").activeLocally());
  EXPECT_TRUE(motor->lockMovement);
  const glm::vec3 seat = spot->find("Seat")->position();
  EXPECT_LT(glm::distance(glm::vec2(player.position().x, player.position().z), glm::vec2(seat.x, seat.z)), 0.1f);

  // A second later the passers-by come; one walking through the volume in front of him offers a
  // coin, and the penny button shows.
  engine::GameObject& giver = spot->find("Giver1")->gameObject();
  EXPECT_FALSE(giver.activeLocally());
  stepSeconds(1.0f);
  EXPECT_TRUE(giver.activeInTree());
  bool offered = false;
  for (int i = 0; i < 600 && !offered; ++i) {
    world->step(kFrame);
    offered = object("PennyButton").activeLocally();
  }
  EXPECT_TRUE(offered) << "no passer-by reached the spot within 10 s";
  EXPECT_EQ(errorLines(), "");
}

}  // namespace
}  // namespace scenario
