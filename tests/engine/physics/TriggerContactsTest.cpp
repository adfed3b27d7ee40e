// Trigger pairs in the roles the game gives them: which pairs report, to whom, and in what order.
#include "PhysicsFixture.h"

using namespace engine;
using physics_test::PhysicsTest;
using physics_test::Recorder;

namespace {

// How one side of a pair is built.
enum class Role {
  StaticVolume,   // a trigger box with no body (container volume, begging spot volume)
  Walker,         // a solid capsule with a body (the player, a pedestrian, an "Enemy")
  CarVolume,      // a car: a solid box and a trigger box ahead of it, one body
  CarBody,        // a car seen from behind: only its solid box matters
  ChildDetector,  // a trigger sphere on a child of a walker (the player's car detector)
};

struct RoleCase {
  const char* name;
  Role volumeRole;
  const char* volumeTag;
  Role moverRole;
  const char* moverTag;
};

void PrintTo(const RoleCase& c, std::ostream* os) { *os << c.name; }

class TagRoles : public PhysicsTest, public ::testing::WithParamInterface<RoleCase> {
 protected:
  // Returns the object whose behaviours should hear about the contact.
  GameObject& build(Role role, const std::string& name, const std::string& tag, const glm::vec3& at) {
    switch (role) {
      case Role::StaticVolume:
        return volume(name, at, glm::vec3(2.0f), tag);
      case Role::Walker:
        return walker(name, at, tag);
      case Role::CarVolume:
      case Role::CarBody: {
        auto& car = object(name, at, tag);
        car.addComponent<MovingBody>();
        car.addComponent<BoxCollider>().size = glm::vec3(1.8f, 1.4f, 4.0f);
        if (role == Role::CarVolume) {
          auto& ahead = car.addComponent<BoxCollider>();
          ahead.isTrigger = true;
          ahead.size = glm::vec3(2.0f, 1.5f, 3.0f);
          ahead.center = glm::vec3(0.0f, 0.0f, 3.5f);
        }
        return car;
      }
      case Role::ChildDetector: {
        // The player's own capsule sits on a layer that cars ignore, so only the detector counts.
        auto& player = walker(name + "Player", at, "Player");
        player.setLayer(8);
        physics.ignoreLayerCollision(8, 0);
        auto& detector = world.createObject(name, &player);
        detector.setTag(tag);
        auto& sphere = detector.addComponent<SphereCollider>();
        sphere.isTrigger = true;
        sphere.radius = 0.6f;
        return detector;
      }
    }
    throw std::logic_error("unknown role");
  }
};

TEST_P(TagRoles, EnterOnceStayEachStepExitOnceOnBothSides) {
  const RoleCase& c = GetParam();
  // Car volumes reach 2 to 5 m ahead of the car (+z); everything else sits at the origin.
  const glm::vec3 volumeAt(0.0f);
  const glm::vec3 inside = c.volumeRole == Role::CarVolume ? glm::vec3(0, 0, 3.5f) : glm::vec3(0.0f);
  auto& vol = build(c.volumeRole, "volume", c.volumeTag, volumeAt);
  auto& mover = build(c.moverRole, "mover", c.moverTag, glm::vec3(40, 0, 0));
  Transform& moverRoot = mover.transform().root();
  auto& volRec = record(vol);
  auto& moverRec = record(mover);

  step();
  EXPECT_TRUE(takeTrace().empty());

  moverRoot.setPosition(c.moverRole == Role::CarBody ? inside + glm::vec3(0, 0, 2.5f) : inside);
  step();
  EXPECT_EQ(takeTrace(), (std::vector<std::string>{"volume enter mover", "mover enter volume"}));
  step(3);
  EXPECT_EQ(volRec.stays, 3);
  EXPECT_EQ(moverRec.stays, 3);
  moverRoot.setPosition(glm::vec3(40, 0, 0));
  step();
  step();
  EXPECT_EQ(volRec.enters, 1);
  EXPECT_EQ(volRec.exits, 1);
  EXPECT_EQ(moverRec.enters, 1);
  EXPECT_EQ(moverRec.exits, 1);
  EXPECT_EQ(volRec.stays, 3);
  EXPECT_FALSE(anyError());
}

INSTANTIATE_TEST_SUITE_P(
    Game, TagRoles,
    ::testing::Values(RoleCase{"garbagecontainer", Role::StaticVolume, "garbagecontainer", Role::Walker, "Player"},
                      RoleCase{"baggingEntry", Role::StaticVolume, "bagging", Role::Walker, "Player"},
                      RoleCase{"baggingPedestrian", Role::StaticVolume, "bagging", Role::Walker, "Untagged"},
                      RoleCase{"cardetector", Role::CarVolume, "civiliancar", Role::ChildDetector, "cardetector"},
                      RoleCase{"Enemy", Role::CarVolume, "civiliancar", Role::Walker, "Enemy"},
                      RoleCase{"civiliancar", Role::CarVolume, "civiliancar", Role::CarBody, "civiliancar"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, PairsWithoutATriggerOrWithoutABodyNeverReport) {
  // Two solid walkers, two overlapping static volumes, and a car's trigger over its own body.
  record(walker("a", glm::vec3(0)));
  record(walker("b", glm::vec3(0.2f, 0, 0)));
  record(volume("v1", glm::vec3(10, 0, 0), glm::vec3(2)));
  record(volume("v2", glm::vec3(10.5f, 0, 0), glm::vec3(2)));
  auto& car = object("car", glm::vec3(20, 0, 0));
  car.addComponent<MovingBody>();
  car.addComponent<BoxCollider>().size = glm::vec3(2, 1.5f, 4);
  auto& own = car.addComponent<BoxCollider>();
  own.isTrigger = true;
  own.size = glm::vec3(2, 1.5f, 6);
  record(car);
  step(3);
  EXPECT_TRUE(takeTrace().empty());
  EXPECT_EQ(physics.touchingPairCount(), 0u);
}

TEST_F(PhysicsTest, TwoTriggersReportWhenOneHasABody) {
  auto& spot = volume("spot", glm::vec3(0), glm::vec3(2));
  auto& mover = object("mover", glm::vec3(0.5f, 0, 0));
  mover.addComponent<MovingBody>();
  auto& s = mover.addComponent<SphereCollider>();
  s.isTrigger = true;
  record(spot);
  record(mover);
  step();
  EXPECT_EQ(takeTrace(), (std::vector<std::string>{"spot enter mover", "mover enter spot"}));
}

// A car stops on every step with a blocker in its volume and drives on when one leaves.
class CarProbe : public Behaviour {
 public:
  bool paused = false;
  void onTriggerStay(Collider&) override { paused = true; }
  void onTriggerExit(Collider&) override { paused = false; }
};

TEST_F(PhysicsTest, ABlockerLeavingAVolumeThatHoldsAnotherResumesForOneStep) {
  auto& car = volume("car", glm::vec3(0), glm::vec3(4));
  auto& probe = car.addComponent<CarProbe>();
  auto& volRec = record(car);
  auto& a = walker("a", glm::vec3(-1, 0, 0), "Enemy");
  walker("b", glm::vec3(1, 0, 0), "Enemy");
  step(2);
  EXPECT_TRUE(probe.paused);
  a.transform().setPosition(glm::vec3(30, 0, 0));
  step();
  // Stays come before exits within a step, so the exit has the last word ...
  EXPECT_FALSE(probe.paused);
  EXPECT_EQ(volRec.exits, 1);
  // ... and the one still inside stops the car again on the next step.
  step();
  EXPECT_TRUE(probe.paused);
  EXPECT_EQ(volRec.exits, 1);
  EXPECT_EQ(physics.touchingPairCount(), 1u);
}

TEST_F(PhysicsTest, ReportsOfAStepComeEntersThenStaysThenExits) {
  auto& v = volume("v", glm::vec3(0), glm::vec3(4));
  record(v);
  auto& leaving = walker("leaving", glm::vec3(0));
  walker("staying", glm::vec3(1, 0, 0));
  auto& coming = walker("coming", glm::vec3(30, 0, 0));
  step();
  takeTrace();
  leaving.transform().setPosition(glm::vec3(-30, 0, 0));
  coming.transform().setPosition(glm::vec3(-1, 0, 0));
  step();
  std::vector<std::string> volumeSide;
  for (const auto& line : takeTrace())
    if (line.rfind("v ", 0) == 0) volumeSide.push_back(line);
  EXPECT_EQ(volumeSide, (std::vector<std::string>{"v enter coming", "v stay staying", "v exit leaving"}));
}

TEST_F(PhysicsTest, EveryActiveBehaviourOnTheObjectHearsAndDisabledOnesDoNot) {
  auto& v = volume("v", glm::vec3(0), glm::vec3(2));
  auto& first = record(v);
  auto& second = record(v);
  auto& off = record(v);
  off.setEnabled(false);
  walker("w", glm::vec3(0));
  step();
  EXPECT_EQ(first.enters, 1);
  EXPECT_EQ(second.enters, 1);
  EXPECT_EQ(off.enters, 0);
}

class Thrower : public Behaviour {
 public:
  void onTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
};

TEST_F(PhysicsTest, AnExceptionInACallbackIsLoggedAndTheOthersStillRun) {
  auto& v = volume("v", glm::vec3(0), glm::vec3(2));
  v.addComponent<Thrower>();
  auto& after = record(v);
  auto& w = walker("w", glm::vec3(0));
  auto& wRec = record(w);
  step();
  EXPECT_EQ(after.enters, 1);
  EXPECT_EQ(wRec.enters, 1);
  EXPECT_TRUE(capture->containsError("boom"));
  EXPECT_TRUE(capture->containsError("'v'"));
}

TEST_F(PhysicsTest, IgnoredLayersFilterTriggerPairs) {
  auto& v = volume("v", glm::vec3(0), glm::vec3(2));
  v.setLayer(17);
  auto& vRec = record(v);
  auto& w = walker("w", glm::vec3(0));
  w.setLayer(16);
  physics.ignoreLayerCollision(16, 17);
  step(2);
  EXPECT_EQ(vRec.enters, 0);
  EXPECT_TRUE(physics.getIgnoreLayerCollision(17, 16));
  EXPECT_EQ(physics.layerCollisionMask(16) & (1u << 17), 0u);

  // Allowed again while overlapping: the pair enters on the next step ...
  physics.ignoreLayerCollision(16, 17, false);
  step();
  EXPECT_EQ(vRec.enters, 1);
  // ... and ignoring it mid-contact ends it with an exit.
  physics.ignoreLayerCollision(17, 16, true);
  step(2);
  EXPECT_EQ(vRec.exits, 1);
  EXPECT_EQ(vRec.stays, 0);

  // Other layers still pair; changing an object's layer is picked up at the next step.
  w.setLayer(9);
  step();
  EXPECT_EQ(vRec.enters, 2);
}

TEST_F(PhysicsTest, BadLayersAreAnErrorLine) {
  physics.ignoreLayerCollision(3, 32);
  EXPECT_TRUE(capture->containsError("layers must be 0 to 31"));
  EXPECT_EQ(physics.layerCollisionMask(3), kAllLayers);
}

}  // namespace
