// Guidance on the shipped item days, which have no pointer: each fresh container carries a sign
// over its lid, seen from the street, and a mark on the map; both go once the container is used.
// A coin day's begging spot is marked on the map the same way.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/core/GameConstants.h"
#include "game/player/ContainerMarker.h"
#include "game/player/GarbageItemContainer.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario {
namespace {

class ContainerMarkerTest : public ScenarioTest {
 protected:
  void startDay(int day) {
    game::GameConstants::levelNo = day;
    loadScene("GamePlay");
    stepSeconds(4.1f);
    clickOn("OkButton");
  }
  engine::Camera& camera(std::string_view name) { return *object(name).getComponent<engine::Camera>(); }
  static bool draws(const engine::Camera& c, int layer) { return (c.drawnLayers & (1 << layer)) != 0; }
  // The container's mark on the map: drawn by the map's camera only, within its reach.
  void expectOnTheMapOnly(engine::GameObject& mark) {
    engine::GameObject* disc = nullptr;
    for (engine::Transform* t : mark.transform().children()) disc = &t->gameObject();
    ASSERT_NE(disc, nullptr);
    const int layer = disc->layer();
    EXPECT_TRUE(draws(camera("MapRig"), layer));
    EXPECT_FALSE(draws(camera("PlayerCamera"), layer)) << "the street's view leaves the map's marks out";
    const float height = mark.transform().position().y - object("Player").transform().position().y;
    EXPECT_GT(height, 24.5f) << "above the tallest roof";
    EXPECT_LT(height, 50.0f - camera("MapRig").nearClip);
  }
  std::vector<game::ContainerMarker*> markersOf(int day) {
    std::vector<game::ContainerMarker*> out;
    object("Day" + std::to_string(day)).getComponentsInChildren(out, true);
    return out;
  }
};

TEST_F(ContainerMarkerTest, EachFreshContainerOfTheDayIsMarkedInTheStreetAndOnTheMap) {
  startDay(4);
  const std::vector<game::ContainerMarker*> markers = markersOf(4);
  ASSERT_EQ(markers.size(), 5u) << "day 4 has five containers";
  for (game::ContainerMarker* marker : markers) {
    EXPECT_EQ(marker->gameObject().name(), "ContainerMarker");
    EXPECT_TRUE(marker->gameObject().activeInTree());
    EXPECT_TRUE(draws(camera("PlayerCamera"), marker->gameObject().layer())) << "seen from the street";
    const glm::vec3 lid = marker->container->transform().position();
    EXPECT_GT(marker->transform().position().y, lid.y + 0.5f) << "over the lid";
    engine::Transform* mark = marker->transform().find("MapMark");
    ASSERT_NE(mark, nullptr);
    expectOnTheMapOnly(mark->gameObject());
  }
  EXPECT_EQ(errorLines(), "");
}

TEST_F(ContainerMarkerTest, AUsedContainerLosesItsMarksAndTheOthersKeepTheirs) {
  startDay(2);
  std::vector<game::ContainerMarker*> markers = markersOf(2);
  ASSERT_GE(markers.size(), 2u);
  const float restY = markers[0]->transform().position().y;
  stepSeconds(0.3f);
  EXPECT_NE(markers[0]->transform().position().y, restY) << "it bobs, to catch the eye";
  markers[0]->container->isUsed = true;  // its item was found
  world->step(kFrame);
  EXPECT_FALSE(markers[0]->gameObject().activeInTree());
  EXPECT_FALSE(markers[0]->transform().find("MapMark")->gameObject().activeInTree());
  EXPECT_TRUE(markers[1]->gameObject().activeInTree());
  EXPECT_EQ(errorLines(), "");
}

TEST_F(ContainerMarkerTest, TheBeggingSpotIsMarkedOnTheMap) {
  startDay(1);
  engine::Transform* spot = object("Day1").transform().find("BeggingSpot");
  ASSERT_NE(spot, nullptr);
  engine::Transform* mark = spot->find("MapMark");
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->gameObject().activeInTree());
  expectOnTheMapOnly(mark->gameObject());
  EXPECT_TRUE(markersOf(1).empty()) << "coin days have no containers to mark";
}

}  // namespace
}  // namespace scenario
