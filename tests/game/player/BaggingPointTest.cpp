/*
 * Walks the player into a spot's volume and checks the chain that follows: the player is seated,
 * the spot's objects open, and a second later its civilians appear. The fixture builds one spot at
 * x = 10, runs a frame and marks the game as started. Tests then use enterSpot() and read the
 * spot, the registry, the animator and the camera. A spot disables its own entry volume when used,
 * so it works once.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/render/ShapeRenderer.h"
#include "game/player/BaggingPoint.h"
#include "kit/controller/ThirdPersonCamera.h"
#include "kit/controller/ThirdPersonController.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

class BaggingPointTest : public playertest::PlayerFixture {
 protected:
  BaggingPointTest() {
    animator = &playerObject->addComponent<engine::Animator>();
    animator->parameters.push_back({"SitOn", false});
    // Seating the player sets a flag on this animator and locks the camera below, so both must be
    // in the registry before a spot is entered.
    registry->_vTPSAnimator = *animator;
    camera = &object("Camera").addComponent<kit::ThirdPersonCamera>();
    registry->_vTPCamera = *camera;

    spot = makeSpot("Spot", {10.0f, 0.0f, 0.0f});
    step();
    game::GameConstants::isGameStarted = true;
  }

  // Puts the seat half a unit to the side and one unit ahead, turned by 90 degrees, so being
  // seated can be told from merely standing in the volume. The solid box lies 5 units off, out of
  // the player's way. The cloth, the civilian trigger and the civilians begin hidden, because the
  // tests wait for them to appear.
  game::BaggingPoint* makeSpot(const std::string& name, const glm::vec3& at) {
    auto& entry = volume(name, "bagging", at);
    auto* s = &entry.gameObject().addComponent<game::BaggingPoint>();
    s->_baggingPoint_Collider = entry;
    s->_baggingPoint_MeshRender = entry.gameObject().addComponent<engine::ShapeRenderer>();
    auto& solid = object(name + "Box");
    solid.transform().setPosition(at + glm::vec3(0.0f, 0.0f, 5.0f));
    s->_mainboxCollider = solid.addComponent<engine::BoxCollider>();
    auto& seat = object(name + "Seat");
    seat.transform().setPosition(at + glm::vec3(0.5f, 0.0f, 1.0f));
    seat.transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    s->sitPosition = seat.transform();
    s->cloth = object(name + "Cloth", false);
    s->civilianTrigger = object(name + "CivilianTrigger", false);
    s->civilians = {object(name + "Giver1", false), object(name + "Giver2", false)};
    return s;
  }
  // The entry is handled in the frame after the move, so a test can check the result right after
  // this call.
  void enterSpot(const glm::vec3& at) {
    movePlayer(at);
    step();
  }

  engine::Animator* animator = nullptr;
  kit::ThirdPersonCamera* camera = nullptr;
  game::BaggingPoint* spot = nullptr;
};

TEST_F(BaggingPointTest, EnteringTheSpotSeatsThePlayerAndOpensTheSpot) {
  enterSpot({10.0f, 0.0f, 0.0f});
  EXPECT_TRUE(log->containsInfo("Enter For Bagging"));
  EXPECT_EQ(player->_beggingPoint.get(), spot);
  // Once it is a trigger, the box no longer blocks the way.
  EXPECT_TRUE(spot->_mainboxCollider->isTrigger);
  EXPECT_FALSE(shown(registry->arrow_UI));
  const glm::vec3 p = playerObject->transform().position();
  // The spot is at x = 10, so its seat is at 10 + 0.5 and 0 + 1.
  EXPECT_NEAR(p.x, 10.5f, 1e-4f);
  EXPECT_NEAR(p.z, 1.0f, 1e-4f);
  // A quarter turn about y takes the forward axis (0, 0, 1) to (1, 0, 0), so an x near 1 shows
  // that the seat's rotation was taken over as well.
  EXPECT_NEAR((playerObject->transform().rotation() * glm::vec3(0, 0, 1)).x, 1.0f, 1e-4f);
  EXPECT_TRUE(animator->getBool("SitOn"));
  EXPECT_TRUE(camera->lockCamera);
  EXPECT_FALSE(shown(registry->player_UI));
  EXPECT_FALSE(spot->_baggingPoint_Collider->enabled());
  EXPECT_FALSE(spot->_baggingPoint_MeshRender->enabled());
  EXPECT_TRUE(shown(spot->cloth));
  EXPECT_TRUE(shown(spot->civilianTrigger));
}

TEST_F(BaggingPointTest, TheSpotsGiversStartWalkingOneSecondAfterSittingDown) {
  enterSpot({10.0f, 0.0f, 0.0f});
  // 0.9 s and then 1.1 s in total lie on either side of the one-second delay.
  advance(0.9f);
  EXPECT_FALSE(shown(spot->civilians[0]));
  EXPECT_FALSE(shown(spot->civilians[1]));
  advance(0.2f);
  EXPECT_TRUE(shown(spot->civilians[0]));
  EXPECT_TRUE(shown(spot->civilians[1]));
  // Nothing is given back: the camera stays locked and the controls hidden.
  advance(3.0f);
  EXPECT_TRUE(camera->lockCamera);
  EXPECT_FALSE(shown(registry->player_UI));
}

TEST_F(BaggingPointTest, TheDisabledEntryVolumeCannotSeatTwice) {
  enterSpot({10.0f, 0.0f, 0.0f});
  ASSERT_EQ(log->count("Enter For Bagging"), 1u);
  // The player has to leave first, so that coming back would be a new entry if the volume were
  // still enabled.
  movePlayer({0.0f, 0.0f, 0.0f});
  step(2);
  enterSpot({10.0f, 0.0f, 0.0f});
  step(2);
  EXPECT_EQ(log->count("Enter For Bagging"), 1u);
}

TEST_F(BaggingPointTest, ASecondSpotReplacesTheStoredOneAndAPedestrianVolumeSeatsNobody) {
  auto* second = makeSpot("Second", {-10.0f, 0.0f, 0.0f});
  // Has the same "bagging" argument as a spot's volume but no BaggingPoint, so entering it must
  // leave the stored spot unchanged.
  volume("PedestrianVolume", "bagging", {0.0f, 0.0f, 20.0f});
  step();
  enterSpot({10.0f, 0.0f, 0.0f});
  // A seated character is locked by its controller only when it has one; here it is moved by hand.
  enterSpot({0.0f, 0.0f, 20.0f});
  EXPECT_EQ(player->_beggingPoint.get(), spot);
  enterSpot({-10.0f, 0.0f, 0.0f});
  EXPECT_EQ(player->_beggingPoint.get(), second);
  EXPECT_TRUE(shown(second->cloth));
}

TEST_F(BaggingPointTest, AfterGameOverTheSpotSeatsNobody) {
  // The started flag is still true here, so this shows that the game-over flag wins when both are
  // set.
  game::GameConstants::isGameOver = true;
  enterSpot({10.0f, 0.0f, 0.0f});
  EXPECT_FALSE(log->containsInfo("Enter For Bagging"));
  EXPECT_EQ(player->_beggingPoint.get(), nullptr);
  EXPECT_TRUE(spot->_baggingPoint_Collider->enabled());
}

TEST_F(BaggingPointTest, ASeatedCharacterCannotWalkAway) {
  // The controller is added only in this test, and a frame runs before the entry so that seating
  // finds it in place.
  auto& motor = playerObject->addComponent<kit::ThirdPersonController>();
  step();
  enterSpot({10.0f, 0.0f, 0.0f});
  EXPECT_TRUE(motor.lockMovement);
}

}  // namespace
