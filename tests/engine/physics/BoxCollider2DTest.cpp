// UI-plane contacts: the reward slider's arrow over its green and red zones.
#include <algorithm>

#include "PhysicsFixture.h"

using namespace engine;
using physics_test::PhysicsTest;
using physics_test::Recorder;

namespace {

// Lays out a bar of two still zones and a narrow arrow that the tests move by setting its
// position. Green covers x 400 to 500 and red 500 to 600, both y 280 to 320. The arrow starts at x
// 295 to 305, clear of both. It is the only trigger, so the two zones do not report each other
// although they touch.
class Slider : public PhysicsTest {
 protected:
  Slider() {
    // Zones side by side along the bar, in screen pixels; they share the edge at x = 500.
    green = &zone("green", "greenstop", glm::vec3(450, 300, 0), glm::vec2(100, 40));
    red = &zone("red", "redstop", glm::vec3(550, 300, 0), glm::vec2(100, 40));
    arrow = &object("arrow", glm::vec3(300, 300, 0));
    arrowBox = &arrow->addComponent<BoxCollider2D>();
    arrowBox->size = glm::vec2(10, 60);
    arrowBox->isTrigger = true;
    arrowRec = &record(*arrow);
  }
  GameObject& zone(const std::string& name, const std::string& tag, const glm::vec3& at, const glm::vec2& size) {
    auto& go = object(name, at, tag);
    go.addComponent<BoxCollider2D>().size = size;
    record(go);
    return go;
  }
  GameObject* green = nullptr;
  GameObject* red = nullptr;
  GameObject* arrow = nullptr;
  BoxCollider2D* arrowBox = nullptr;
  Recorder* arrowRec = nullptr;
};

TEST_F(Slider, AnArrowOnTheBorderHearsBothZonesInTheSameStep) {
  arrow->transform().setPosition(glm::vec3(500, 300, 0));
  step();
  auto lines = takeTrace();
  // The arrow spans 495 to 505 and overlaps both zones. Sorting leaves the order of reports within
  // a step open.
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"arrow stay2D green", "arrow stay2D red", "green stay2D arrow",
                                             "red stay2D arrow"}));
}

TEST_F(Slider, ContactIsReportedOnEveryStepWhileItLasts) {
  arrow->transform().setPosition(glm::vec3(420, 310, 0));
  step(4);
  EXPECT_EQ(arrowRec->stays2D, 4);
  const auto lines = takeTrace();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "arrow stay2D green"), 4);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "green stay2D arrow"), 4);
  // Spans 695 to 705, past the red zone's end at 600. The earlier takeTrace emptied the trace, so
  // only the next two steps count.
  arrow->transform().setPosition(glm::vec3(700, 300, 0));
  step(2);
  EXPECT_TRUE(takeTrace().empty());
}

TEST_F(Slider, ADisabledArrowTouchesNothing) {
  arrow->transform().setPosition(glm::vec3(450, 300, 0));
  arrowBox->setEnabled(false);
  step(2);
  EXPECT_TRUE(takeTrace().empty());
  arrowBox->setEnabled(true);
  step();
  EXPECT_EQ(arrowRec->stays2D, 1);
}

TEST_F(Slider, SizeAndOffsetScaleWithTheObject) {
  // Half as wide after scaling: at x = 390 the arrow (5 px wide) misses the green zone (400..500) ...
  arrow->transform().setLocalScale(glm::vec3(0.5f, 1, 1));
  // Spans 392.5 to 397.5, short of the green edge at 400.
  arrow->transform().setPosition(glm::vec3(395, 300, 0));
  step();
  EXPECT_EQ(arrowRec->stays2D, 0);
  // ... until its offset, also scaled, moves it in.
  arrowBox->offset = glm::vec2(20, 0);
  // The offset of 20 halves to 10, so the box is centred on 405 and spans 402.5 to 407.5.
  step();
  EXPECT_EQ(arrowRec->stays2D, 1);
}

TEST_F(Slider, PairsNeedATriggerAndRespectTheLayerMatrix) {
  arrow->transform().setPosition(glm::vec3(450, 300, 0));
  arrowBox->isTrigger = false;
  // Neither collider is a trigger now, so the overlap goes unreported.
  step();
  EXPECT_EQ(arrowRec->stays2D, 0);
  arrowBox->isTrigger = true;
  arrow->setLayer(5);
  physics.ignoreLayerCollision(5, 0);
  step();
  EXPECT_EQ(arrowRec->stays2D, 0);
  // Passing false lifts the ignore set above; the arrow has not moved, so the report comes back
  // with the next step.
  physics.ignoreLayerCollision(5, 0, false);
  step();
  EXPECT_EQ(arrowRec->stays2D, 1);
}

TEST_F(Slider, AReportThatHidesTheZoneStopsTheOthersOfThatZone) {
  struct Hide : Behaviour {
    void onTriggerStay2D(Collider2D& other) override { other.gameObject().setActive(false); }
  };
  arrow->addComponent<Hide>();
  arrow->transform().setPosition(glm::vec3(450, 300, 0));
  step();
  EXPECT_EQ(arrowRec->stays2D, 1);
  EXPECT_FALSE(green->activeLocally());
  // The arrow still stands over the zone, so a count that stays at 1 shows the hidden zone no
  // longer takes part.
  step();
  EXPECT_EQ(arrowRec->stays2D, 1);
  EXPECT_FALSE(anyError());
}

}  // namespace
