// The controller's components authored in a scene file, as the game's scenes use them.
#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "engine/registerEngineComponents.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Text.h"
#include "kit/controller/AiController.h"
#include "kit/controller/HudMessages.h"
#include "kit/controller/ItemManager.h"
#include "kit/controller/RotateObject.h"
#include "kit/controller/ThirdPersonCamera.h"
#include "kit/controller/ThirdPersonController.h"
#include "kit/registerKitComponents.h"

namespace {

// Objects refer to one another by id, not by name: the object named _vHUDControl is reached as
// "hud". The player's onDead binding and the AI's waypoint list rely on this, and the binding
// names "hud" before that object appears in the list, so references must also resolve forwards.
// The player has no collider here; the trigger check in the test depends on that.
constexpr const char* kScene = R"({
  "objects": [
    {"name": "Floor", "position": [0, -0.5, 0],
     "components": [{"type": "BoxCollider", "fields": {"size": [100, 1, 100]}}]},
    {"name": "Player", "id": "player", "tag": "Player", "components": [
      {"type": "ThirdPersonController", "fields": {
        "walkSpeed": 1.5, "maxHealth": 100,
        "onDead": [{"target": "hud", "op": "ShowText", "arg": "You died"}]}},
      {"type": "ItemManager", "fields": {"startItems": [
        {"id": 4, "amount": 2, "name": "Bottle", "attributes": [{"name": "water", "value": 50}]}]}}
    ]},
    {"name": "Camera", "components": [
      {"type": "Camera"},
      {"type": "ThirdPersonCamera", "fields": {"target": "player", "distance": 5, "lockCamera": true}}
    ]},
    {"name": "_vHUDControl", "id": "hud", "components": [
      {"type": "Text"}, {"type": "HudMessages", "fields": {"defaultTime": 2}}
    ]},
    {"name": "wp", "id": "wp", "position": [5, 0, 0]},
    {"name": "Police", "position": [-5, 0, 0], "components": [
      {"type": "AiController", "fields": {
        "waypoints": ["wp"], "patrolSpeed": 0.55, "loseTargetDistance": 12,
        "minDetectDistance": 3, "maxDetectDistance": 8, "aggressiveAtFirstSight": true}}
    ]},
    {"name": "Wheel", "components": [
      {"type": "RotateObject", "fields": {"rotationSpeed": [360, 0, 0], "rotating": false}}]}
  ]
})";

class ControllerSceneTest : public controller_test::ControllerTest {
 protected:
  ControllerSceneTest() {
    // The scene names its components by type string, so both sets must be in the registry before
    // the loader runs.
    engine::registerEngineComponents(world.registry());
    kit::registerKitComponents(world.registry());
  }
};

TEST_F(ControllerSceneTest, AuthoredFieldsAndTheBoundDeathEventWork) {
  engine::SceneLoader loader(world);
  auto file = loader.parse(kScene, "ControllerScene");
  ASSERT_NE(file, nullptr);
  // The streamed message is evaluated only when the assertion fails, so errors().front() is not
  // called on an empty list after a successful load.
  ASSERT_TRUE(loader.instantiate(*file, world.createScene("ControllerScene"))) << loader.errors().front();
  world.step(controller_test::kFrame);

  auto* player = world.findObjectOfType<kit::ThirdPersonController>();
  auto* hud = world.findObjectOfType<kit::HudMessages>();
  auto* camera = world.findObjectOfType<kit::ThirdPersonCamera>();
  auto* ai = world.findObjectOfType<kit::AiController>();
  auto* items = world.findObjectOfType<kit::ItemManager>();
  auto* wheel = world.findObjectOfType<kit::RotateObject>();
  // The lookups give null for a component that was not created, so this has to stop the test
  // before the pointers are used.
  ASSERT_TRUE(player && hud && camera && ai && items && wheel);

  EXPECT_FLOAT_EQ(player->walkSpeed, 1.5f);
  EXPECT_TRUE(camera->lockCamera);
  // The scene gives an object id, and the field receives that object's transform.
  EXPECT_EQ(camera->target.get(), &player->transform());
  EXPECT_FLOAT_EQ(ai->patrolSpeed, 0.55f);
  EXPECT_FLOAT_EQ(ai->loseTargetDistance, 12.0f);
  EXPECT_TRUE(ai->aggressiveAtFirstSight);
  ASSERT_EQ(ai->waypoints.size(), 1u);
  EXPECT_EQ(items->amountOf(4), 2);
  // amountOf takes the item's id, 4, while items() is indexed by position, so the single start
  // item is at 0.
  ASSERT_EQ(items->items()[0].attributes.size(), 1u);
  EXPECT_EQ(items->items()[0].attributes[0].value, 50);
  EXPECT_FALSE(wheel->rotating);

  // The body the controller added is seen by trigger volumes.
  class Counter : public engine::Behaviour {
   public:
    int enters = 0;
    void onTriggerEnter(engine::Collider&) override { ++enters; }
  };
  auto& volume = world.createObject("bagging");
  auto& box = volume.addComponent<engine::BoxCollider>();
  box.isTrigger = true;
  box.size = {2, 2, 2};
  // Raising the centre by 1 m makes the 2 m cube span the player from the feet to 2 m up.
  volume.transform().setPosition(player->transform().position() + glm::vec3(0, 1, 0));
  // The counter sits on the volume's own object, where the trigger callbacks arrive.
  auto& counter = volume.addComponent<Counter>();
  run(0.1f);
  // Six frames of overlap must count as one entry, not one per frame.
  EXPECT_EQ(counter.enters, 1);

  // The damage equals maxHealth, so the player dies inside this call. The message is expected
  // without another step, because the bound operation runs at once.
  player->hungerDamage(100);
  EXPECT_TRUE(hud->isShowing());
  EXPECT_EQ(hud->current(), "You died");
}

}  // namespace
