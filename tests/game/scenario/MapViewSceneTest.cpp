// The map view and the viewpoints of the shipped gameplay scene, pressed like a player.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/core/GameConstants.h"
#include "game/day/CameraViewGamepLay.h"
#include "game/day/MapCamera.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario {
namespace {

// Drives the gameplay scene's map by clicking its HUD buttons, then reads back what changed:
// camera switches, zoom, rig positions and which objects are active. SetUp brings each test to the
// same point, day 1 running with its objective dialog dismissed and the map closed. The MapCamera
// found there is shared by the tests as the way to the camera that draws the map. Clicks act in
// sequence on one scene, so an expectation holds only at its place in the order.
class MapViewScene : public ScenarioTest {
 protected:
  void SetUp() override {
    ScenarioTest::SetUp();
    // The day number is set before the load because the scene sets itself up for that day when it
    // starts.
    game::GameConstants::levelNo = 1;
    loadScene("GamePlay");
    // The objective dialog with OkButton comes up only after the wake-up, so the click has to wait
    // for it.
    stepSeconds(4.5f);
    clickOn("OkButton");
    map = world->findObjectOfType<game::MapCamera>();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use map
    // without checking it.
    ASSERT_NE(map, nullptr);
  }
  game::MapCamera* map = nullptr;
};

TEST_F(MapViewScene, TheMapOpensOverThePlayerZoomsAndCloses) {
  EXPECT_FALSE(map->mapCamera->enabled()) << "no map drawn until it is opened";
  clickOn("MapButton");
  ASSERT_TRUE(object("MapView").activeInTree());
  EXPECT_TRUE(map->mapCamera->enabled());
  const glm::vec3 player = object("Player").transform().position();
  const glm::vec3 rig = object("MapRig").transform().position();
  EXPECT_NEAR(rig.x, player.x, 0.01f);
  EXPECT_NEAR(rig.z, player.z, 0.01f);
  // The rig hangs 50 units above him and, by the two lines before, straight over him, so the map
  // opens centred on the player.
  EXPECT_NEAR(rig.y - player.y, 50.0f, 0.01f);

  const float size = map->mapCamera->viewHalfHeight;
  clickOn("MapZoomInButton");  // the magnifier: the map shows less of the city
  EXPECT_EQ(map->mapCamera->viewHalfHeight, size - 1);
  // One press out only undoes the press in (size - 1 back to size); the second goes past the start
  // to size + 1, so zooming out is checked on its own.
  clickOn("MapZoomOutButton");
  clickOn("MapZoomOutButton");
  EXPECT_EQ(map->mapCamera->viewHalfHeight, size + 1);
  clickOn("MapLocateButton");
  EXPECT_EQ(map->x, 0.0f);

  clickOn("MapCloseButton");
  EXPECT_FALSE(object("MapView").activeInTree());
  EXPECT_FALSE(map->mapCamera->enabled());
  EXPECT_TRUE(object("MapButton").activeInTree()) << "and it can be opened again";
  EXPECT_EQ(errorLines(), "");
}

TEST_F(MapViewScene, AViewpointGlidesItsCameraThereAndTheMapButtonLeavesIt) {
  clickOn("MapButton");
  clickOn("ViewpointButton2");
  EXPECT_TRUE(object("ViewpointLens").activeInTree());
  stepSeconds(3.0f);
  const glm::vec3 at = object("ViewpointRig").transform().position();
  const glm::vec3 target = object("Viewpoint2").transform().position();
  EXPECT_LT(glm::length(at - target), 0.5f);
  clickOn("MapViewButton");
  EXPECT_FALSE(object("ViewpointLens").activeInTree());
  // The second way out: here the map is closed with a viewpoint still open, without going back
  // through MapViewButton.
  clickOn("ViewpointButton3");
  clickOn("MapCloseButton");
  EXPECT_FALSE(object("ViewpointLens").activeInTree()) << "closing the map takes the viewpoint with it";
  EXPECT_EQ(errorLines(), "");
}

TEST_F(MapViewScene, OnlyTheMapSeesThePlayersMarker) {
  const int markerLayer = object("MapMarker").layer();
  for (engine::Camera* camera : world->findObjectsOfType<engine::Camera>(true)) {
    // drawnLayers is a bit mask with one bit per layer: a marker on layer 5 is seen by a camera
    // whose bit 5 (value 32) is set.
    const bool sees = (camera->drawnLayers >> markerLayer) & 1;
    EXPECT_EQ(sees, camera == map->mapCamera.get()) << camera->gameObject().name();
  }
}

// The objective pointer is drawn over whatever lies under it on screen, the map's picture too,
// where its pin and distance would point at the wrong place.
TEST_F(MapViewScene, TheObjectivePointerLeavesTheScreenWhileTheMapIsOpen) {
  engine::GameObject& pointer = object("ObjectivePointer");
  ASSERT_TRUE(pointer.activeInTree()) << "the day shows it once it has begun";
  clickOn("MapButton");
  EXPECT_FALSE(pointer.activeInTree());
  clickOn("MapCloseButton");
  EXPECT_TRUE(pointer.activeInTree());

  // Hidden before the map opens, so a close that simply switched the pointer on would fail here,
  // though it would pass the steps above.
  pointer.setActive(false);  // as the day does while he sits at his spot
  clickOn("MapButton");
  clickOn("MapCloseButton");
  EXPECT_FALSE(pointer.activeInTree()) << "closing the map gives back what the day had chosen";
  EXPECT_EQ(errorLines(), "");
}

}  // namespace
}  // namespace scenario
