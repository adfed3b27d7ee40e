/*
 * Drives the player's controller through the input axes and a stepped world, and checks where it
 * ends up: on floors, against walls, on a kerb, in a fall, relative to a camera and on a seat. The
 * rest covers health: damage by hunger or by blows, clamping, and a death that is raised once and
 * stops the character. Tests that walk or land lay the floor first. Axis values stay set until
 * changed, so a stick pushed once keeps pushing through later calls to `run`.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "ControllerFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MovingBody.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/Operations.h"
#include "kit/controller/ThirdPersonController.h"
#include "tests/TestNames.h"

using controller_test::expectNear;
using kit::ThirdPersonController;

namespace {

// Builds players with the parts the controller works on and records their deaths. `deaths` is
// shared by all players a test makes, so its size counts events and not characters.
class ThirdPersonControllerTest : public controller_test::ControllerTest {
 protected:
  // The player on the floor at `at`, facing +z, with a capsule model child and an animator.
  ThirdPersonController& player(const glm::vec3& at = {0, 0, 0}) {
    auto& go = world.createObject("Player");
    go.setTag("Player");
    go.transform().setPosition(at);
    auto& model = world.createObject("model", &go);
    model.transform().setLocalPosition({0, 1, 0});
    model.addComponent<engine::ShapeRenderer>().primitive = engine::Primitive::Capsule;
    auto& animator = go.addComponent<engine::Animator>();
    // The two flags through which controller and animator meet: tests set "SitOn" to seat the
    // character and read "Dead" after it has died.
    animator.parameters = {{"Dead", false}, {"SitOn", false}};
    auto& c = go.addComponent<ThirdPersonController>();
    c.onDead.connect([this](const engine::Value& v) { deaths.push_back(v); });
    return c;
  }

  std::vector<engine::Value> deaths;
};

TEST_F(ThirdPersonControllerTest, CarriesABodyAndACapsuleSoTriggersSeeIt) {
  auto& c = player();
  EXPECT_NE(c.getComponent<engine::MovingBody>(), nullptr);
  auto* capsule = c.getComponent<engine::CapsuleCollider>();
  ASSERT_NE(capsule, nullptr);
  EXPECT_FALSE(capsule->isTrigger);
}

TEST_F(ThirdPersonControllerTest, WalkingOnFlatGroundKeepsItsHeight) {
  floor();
  auto& c = player();
  setAxis("Vertical", 0.5f);
  run(2.0f);
  const glm::vec3 p = c.transform().position();
  EXPECT_NEAR(p.y, 0.0f, 1e-3f);
  // 2 m/s at half stick for 2 s gives 2 m; the tolerance leaves room for getting under way.
  EXPECT_NEAR(p.z, 2.0f * 0.5f * 2.0f, 0.1f);  // walk speed scaled by the stick
  EXPECT_FALSE(c.isRunning());
  EXPECT_TRUE(c.isGrounded());
}

TEST_F(ThirdPersonControllerTest, RunsWhenTheStickIsPushedAllTheWay) {
  floor();
  auto& c = player();
  setAxis("Vertical", 1.0f);
  run(1.0f);
  EXPECT_TRUE(c.isRunning());
  // After one second the distance in metres equals the speed, so the two can be compared directly.
  EXPECT_NEAR(c.transform().position().z, c.runSpeed, 0.15f);
}

TEST_F(ThirdPersonControllerTest, StopsAtAWallInsteadOfWalkingThroughIt) {
  floor();
  box("building", {0, 2, 3}, {10, 4, 0.5f});  // near face at z = 2.75
  auto& c = player();
  setAxis("Vertical", 1.0f);
  run(3.0f);
  const glm::vec3 p = c.transform().position();
  // The capsule's radius is 0.4, so its centre must stop at z = 2.35. The next line makes sure it
  // really reached the wall and did not halt well short of it.
  EXPECT_LT(p.z, 2.75f - 0.4f + 1e-3f);
  EXPECT_GT(p.z, 2.75f - 0.4f - 0.1f);
  EXPECT_NEAR(p.x, 0.0f, 1e-2f);
  EXPECT_TRUE(c.blocked());
}

TEST_F(ThirdPersonControllerTest, SlidesAlongAWallHitAtAnAngle) {
  floor();
  box("building", {0, 2, 3}, {40, 4, 0.5f});
  auto& c = player();
  setAxis("Vertical", 0.6f);
  setAxis("Horizontal", 0.6f);
  run(4.0f);
  const glm::vec3 p = c.transform().position();
  EXPECT_LT(p.z, 2.75f - 0.4f + 1e-3f);
  // Without sliding it would have stopped at x = z, about 2.3.
  EXPECT_GT(p.x, 4.0f);
}

TEST_F(ThirdPersonControllerTest, NeverEntersACarWhateverWayItPushes) {
  floor();
  box("car", {0, 0.75f, 4}, {2, 1.5f, 4});  // x in -1..1, z in 2..6
  auto& c = player({0.3f, 0, 0});
  // A centimetre under the capsule's radius of 0.4, so that resting against the side does not
  // count as being inside.
  const float r = 0.39f;
  // Straight at it, then along it, then across it: at no frame is the capsule inside.
  for (auto [h, v] : {std::pair{0.0f, 1.0f}, std::pair{0.7f, 0.7f}, std::pair{-1.0f, 0.2f}}) {
    setAxis("Horizontal", h);
    setAxis("Vertical", v);
    // Checked on every frame, since a capsule that went in and was pushed out again would look
    // right at the end.
    for (int i = 0; i < 90; ++i) {
      world.step(controller_test::kFrame);
      const glm::vec3 p = c.transform().position();
      // How far the capsule's axis is from the car's footprint, seen from above.
      const float dx = std::max({-1.0f - p.x, 0.0f, p.x - 1.0f});
      // Each distance is 0 while the centre lies within the car's extent on that axis. At (1.5,
      // 1.7) they are 0.5 and 0.3, together about 0.58 and clear; inside the car both are 0 and
      // the check fails.
      const float dz = std::max({2.0f - p.z, 0.0f, p.z - 6.0f});
      ASSERT_GT(std::sqrt(dx * dx + dz * dz), r) << "frame " << i << " at " << p.x << ", " << p.z;
    }
  }
}

TEST_F(ThirdPersonControllerTest, FallsAndLandsOnTheGround) {
  floor();
  auto& c = player({0, 3, 0});
  run(0.1f);
  // Six frames in it has dropped less than half a metre: it falls over time and is not snapped to
  // the floor.
  EXPECT_GT(c.transform().position().y, 2.5f);
  EXPECT_FALSE(c.isGrounded());
  run(2.0f);
  EXPECT_NEAR(c.transform().position().y, 0.0f, 1e-3f);
  EXPECT_TRUE(c.isGrounded());
}

TEST_F(ThirdPersonControllerTest, StepsOntoAKerbLowerThanItsStep) {
  floor();
  box("kerb", {0, 0.1f, 5}, {10, 0.2f, 6});  // top at 0.2 from z = 2
  auto& c = player();
  setAxis("Vertical", 1.0f);
  run(1.0f);
  // More than a metre past the kerb's edge at z = 2, so it climbed without being held up there.
  EXPECT_GT(c.transform().position().z, 3.0f);
  EXPECT_NEAR(c.transform().position().y, 0.2f, 1e-2f);
}

TEST_F(ThirdPersonControllerTest, MovesRelativeToTheCameraAndTurnsToFaceItsMotion) {
  floor();
  auto& cam = world.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.addComponent<engine::Camera>();
  // The view along +x is what sets this apart from the other walks: pushing the stick forward must
  // now move the character along x, not along z.
  cam.transform().setPosition({-5, 2, 0});
  cam.transform().lookAt({0, 2, 0});  // looking along +x
  auto& c = player();
  setAxis("Vertical", 0.5f);
  run(0.05f);
  // Turning takes a few frames at its turn speed.
  const glm::vec3 early = c.transform().forward();
  // Three frames in it still faces partly along its old +z; a turn made at once would already have
  // brought this to 0.
  EXPECT_GT(early.z, 0.1f);
  run(1.0f);
  expectNear(c.transform().forward(), {1, 0, 0}, 1e-3f);
  EXPECT_GT(c.transform().position().x, 0.8f);
  EXPECT_NEAR(c.transform().position().z, 0.0f, 0.1f);
}

TEST_F(ThirdPersonControllerTest, LockedMovementIgnoresInput) {
  floor();
  auto& c = player();
  c.lockMovement = true;
  setAxis("Vertical", 1.0f);
  run(1.0f);
  controller_test::expectNear(c.transform().position(), {0, 0, 0});
  c.lockMovement = false;
  run(0.5f);
  EXPECT_GT(c.transform().position().z, 1.0f);
}

TEST_F(ThirdPersonControllerTest, ASeatedCharacterStaysOnItsSeat) {
  floor();
  auto& c = player();
  // One frame on the floor first, so that it is moved to the bench as a character already standing
  // on the ground.
  world.step(controller_test::kFrame);
  // Put on a bench half a metre up, in the seated pose.
  c.transform().setPosition({2, 0.5f, 2});
  // `lockMovement` is never touched here: the seated pose alone has to lock the character. It must
  // also suspend falling, or it would sink from 0.5 to the floor at 0.
  c.getComponent<engine::Animator>()->setBool("SitOn", true);
  setAxis("Vertical", 1.0f);
  run(1.0f);
  EXPECT_TRUE(c.isLocked());
  controller_test::expectNear(c.transform().position(), {2, 0.5f, 2});
  // Standing up gives the controls back (and the ground underneath).
  c.getComponent<engine::Animator>()->setBool("SitOn", false);
  run(1.0f);
  EXPECT_NEAR(c.transform().position().y, 0.0f, 1e-3f);
  // The stick is still pushed from before, so once standing it runs off from z = 2 at once.
  EXPECT_GT(c.transform().position().z, 4.0f);
}

// One blow of hunger against a full health of 100, with the health left over and whether it kills.
struct DamageCase {
  int amount;
  float health;
  bool dead;
};
class HungerDamage : public ThirdPersonControllerTest, public ::testing::WithParamInterface<DamageCase> {};

// Both ends are clamped: 150 leaves 0 and not -50, and -20 leaves 100 and not 120. 99 against 100
// marks the edge between living on 1 and dying.
TEST_P(HungerDamage, LowersAndClampsHealthAndKillsAtZero) {
  auto& c = player();
  c.hungerDamage(GetParam().amount);
  EXPECT_FLOAT_EQ(c.currentHealth, GetParam().health);
  EXPECT_EQ(c.isDead(), GetParam().dead);
  EXPECT_EQ(deaths.size(), GetParam().dead ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Amounts, HungerDamage,
                         ::testing::Values(DamageCase{100, 0, true}, DamageCase{150, 0, true},
                                           DamageCase{99, 1, false}, DamageCase{30, 70, false},
                                           DamageCase{-20, 100, false}),
    ([](const auto& info) { return "Damage" + testnames::fromNumber(info.param.amount); }));

TEST_F(ThirdPersonControllerTest, DiesOnceAndRaisesOneDeathEventWithItsObject) {
  auto& c = player();
  c.hungerDamage(100);
  c.hungerDamage(100);
  c.takeDamage(5.0f);
  ASSERT_EQ(deaths.size(), 1u);
  // The event carries a reference to the object that died. `get_if` gives null for any other kind
  // of value, which the next line turns into a plain failure before `who` is used.
  const auto* who = std::get_if<engine::Ref<engine::GameObject>>(&deaths[0]);
  ASSERT_NE(who, nullptr);
  EXPECT_EQ(who->get(), &c.gameObject());
  EXPECT_FLOAT_EQ(c.currentHealth, 0.0f);
}

TEST_F(ThirdPersonControllerTest, TheFatalBlowSaysWhichKindOfDamageKilled) {
  using Blow = kit::ThirdPersonController::Blow;
  auto& starved = player();
  EXPECT_EQ(starved.fatalBlow(), Blow::None);
  starved.takeDamage(40.0f);
  // 60 of health is left after the hit, so hunger deals the blow that reaches zero and is the one
  // named. The earlier hit does not count.
  starved.hungerDamage(100);
  EXPECT_EQ(starved.fatalBlow(), Blow::Hunger);
  starved.takeDamage(40.0f);  // blows to a dead body change nothing
  EXPECT_EQ(starved.fatalBlow(), Blow::Hunger);

  auto& beaten = player();
  beaten.hungerDamage(60);
  EXPECT_EQ(beaten.fatalBlow(), Blow::None);
  // Exactly the 40 that hunger left: reaching zero is enough to die, and the smaller blow is named
  // because it came last.
  beaten.takeDamage(40.0f);
  EXPECT_EQ(beaten.fatalBlow(), Blow::Hit);
}

TEST_F(ThirdPersonControllerTest, AttacksAddUpToADeath) {
  auto& c = player();
  c.takeDamage(40.0f);
  c.takeDamage(40.0f);
  EXPECT_FALSE(c.isDead());
  // 100 - 40 - 40 leaves 20, so the third blow overshoots and still raises a single death.
  c.takeDamage(40.0f);
  EXPECT_TRUE(c.isDead());
  EXPECT_EQ(deaths.size(), 1u);
}

TEST_F(ThirdPersonControllerTest, HungerDamageIsABindableOperation) {
  auto& c = player();
  // Called by name with its argument in a `Value`, which works only while the operation stays
  // registered under this name with an int.
  ASSERT_TRUE(engine::invokeOperation(c, "hungerDamage", engine::Value(100)));
  EXPECT_TRUE(c.isDead());
}

TEST_F(ThirdPersonControllerTest, ADeadCharacterIgnoresInputAndLiesDown) {
  floor();
  auto& c = player();
  world.step(controller_test::kFrame);
  c.hungerDamage(100);
  setAxis("Vertical", 1.0f);
  // Taken after the death and before the next frame, so any movement by a dead body shows as a
  // difference.
  const glm::vec3 before = c.transform().position();
  run(1.0f);
  expectNear(c.transform().position(), before);
  EXPECT_TRUE(c.getComponent<engine::Animator>()->getBool("Dead"));
  // The model lies on its side: its long axis (up) now points sideways.
  const glm::vec3 up = c.transform().child(0)->up();
  // A standing model has `up.y` at 1, one lying flat has 0; `fabs` allows for either side.
  EXPECT_NEAR(std::fabs(up.y), 0.0f, 1e-3f);
  // The model's centre stood at y = 1. It has to come down as well as tip over, or the body would
  // hang in the air.
  EXPECT_LT(c.transform().child(0)->position().y, 1.0f);
}

TEST_F(ThirdPersonControllerTest, NonFiniteDamageIsAnErrorAndChangesNothing) {
  auto& c = player();
  // NaN compares false with everything, so a plain range check could let it through into the
  // health, and no later blow would bring that to zero.
  c.takeDamage(std::nanf(""));
  EXPECT_FLOAT_EQ(c.currentHealth, 100.0f);
  EXPECT_TRUE(log->containsError("damage is not a number"));
}

}  // namespace
