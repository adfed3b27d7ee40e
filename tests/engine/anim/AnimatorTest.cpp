/*
 * Drives an Animator through its boolean parameters and checks both the stored values and the
 * clips they start. A clip entry ties a parameter name and a value to a clip, so setBool both
 * changes the value and selects what plays. Poses are read from the object's transform after
 * stepping the world.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/anim/Animator.h"

using namespace engine;
using animtest::ramp;

namespace {

class AnimatorParameters : public testing::Test {
 protected:
  animtest::AnimWorld w;
  GameObject& object = w.world.createObject("Player");

  // Fills in clips and parameters while the object is inactive, so the Animator already has them
  // when it is enabled.
  Animator& addAnimator(std::vector<Animator::BoolClip> clips, std::vector<Animator::Parameter> params = {}) {
    object.setActive(false);
    auto& a = object.addComponent<Animator>();
    a.clips = std::move(clips);
    a.parameters = std::move(params);
    object.setActive(true);
    return a;
  }
};

TEST_F(AnimatorParameters, SetAndGetAuthoredBooleans) {
  auto& a = addAnimator({}, {{"stand", false}, {"give", true}});
  EXPECT_FALSE(a.getBool("stand"));
  EXPECT_TRUE(a.getBool("give"));
  a.setBool("stand", true);
  a.setBool("give", false);
  EXPECT_TRUE(a.getBool("stand"));
  EXPECT_FALSE(a.getBool("give"));
}

// Names are case-sensitive, and setting an unknown one must not create it.
TEST_F(AnimatorParameters, AnUnknownParameterIsAnErrorLineAndChangesNothing) {
  auto& a = addAnimator({}, {{"SitOn", false}});
  a.setBool("siton", true);
  EXPECT_TRUE(w.log->containsError("'Player' has no parameter 'siton'"));
  EXPECT_FALSE(a.hasParameter("siton"));
  EXPECT_FALSE(a.getBool("SitOn"));
}

TEST_F(AnimatorParameters, AClipPlaysWhileItsParameterHasItsValue) {
  auto sit = ramp("Sit", "localPosition.y", 1.0f, 0.0f, -1.0f);
  auto stand = ramp("Stand", "localPosition.y", 1.0f, -1.0f, 0.0f);
  auto& a = addAnimator({{"SitOn", true, sit}, {"SitOn", false, stand}});
  EXPECT_TRUE(a.hasParameter("SitOn"));  // named by the clip entries

  a.setBool("SitOn", true);
  w.run(0.5f);
  EXPECT_NEAR(object.transform().localPosition().y, -0.5f, 1e-2f);
  w.run(1.0f);  // a once-clip holds its end pose
  EXPECT_NEAR(object.transform().localPosition().y, -1.0f, 1e-2f);

  // Switching the value starts the other entry's clip from its beginning: Stand goes from -1 to 0,
  // so a quarter second gives -0.75.
  a.setBool("SitOn", false);
  w.run(0.25f);
  EXPECT_NEAR(object.transform().localPosition().y, -0.75f, 1e-2f);
}

// The clip continues to 0.5 + 0.25 = 0.75; a restart at the second setBool would leave x at 0.25.
TEST_F(AnimatorParameters, SettingTheSameValueAgainDoesNotRestartTheClip) {
  auto& a = addAnimator({{"give", true, ramp("Give", "localPosition.x", 1.0f, 0.0f, 1.0f, WrapMode::Loop)}});
  a.setBool("give", true);
  w.run(0.5f);
  a.setBool("give", true);
  w.run(0.25f);
  EXPECT_NEAR(object.transform().localPosition().x, 0.75f, 1e-2f);
}

}  // namespace
