/*
 * Plays clips on a real world and checks the result on the transforms, the clip states and the
 * log. Clips are mostly made by ramp, a straight line between two values, so the expected pose is
 * plain arithmetic on the elapsed time. A test adds a clip, calls play, steps the world through
 * run, and then reads the value back. The later tests cover how a curve finds its target: child
 * paths, properties registered by modules, colour channels and targets that have gone.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/anim/Animation.h"
#include "engine/core/Describe.h"
#include "tests/TestNames.h"

using namespace engine;
using animtest::ramp;

namespace {

// An object named Buttons with an Animation that holds no clips yet. The members are initialised
// in the order they are declared, and that order matters: the object needs the world, and
// addAnimation needs the object.
class AnimationPlayback : public testing::Test {
 protected:
  animtest::AnimWorld w;
  GameObject& object = w.world.createObject("Buttons");
  Animation& animation = addAnimation();

  Animation& addAnimation() {
    auto& a = object.addComponent<Animation>();
    // Switched off so that nothing plays until a test calls play itself.
    a.playOnStart = false;
    return a;
  }
  float x() const { return object.transform().localPosition().x; }
};

TEST_F(AnimationPlayback, BackwardsFromHalfASecondBeforeTheEndReachesZeroAndStops) {
  animation.addClip(ramp("MM_Button_appearance", "localPosition.x", 1.0f, 0.0f, 10.0f));
  std::vector<std::string> ended;
  animation.onEnd.connect([&](const Value& v) { ended.push_back(std::get<std::string>(v)); });

  AnimationState* s = animation.state("MM_Button_appearance");
  ASSERT_TRUE(s);
  // Starts at 0.5 and runs down: 0.4 seconds backwards leaves time 0.1, where the ramp to 10 gives
  // x = 1.
  s->setTime(s->length() - 0.5f);
  s->setSpeed(-1.0f);
  ASSERT_TRUE(animation.play("MM_Button_appearance"));

  w.run(0.4f);
  EXPECT_TRUE(animation.isPlaying());
  EXPECT_NEAR(s->time(), 0.1f, 1e-3f);
  EXPECT_NEAR(x(), 1.0f, 1e-2f);
  EXPECT_TRUE(ended.empty());

  // Three more frames of 0.05 would take the time to -0.05. It must stop at exactly zero, with the
  // first key's value applied and the end event sent once.
  w.run(0.15f);
  EXPECT_FALSE(animation.isPlaying());
  EXPECT_FALSE(animation.isPlaying("MM_Button_appearance"));
  EXPECT_FLOAT_EQ(x(), 0.0f);
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  EXPECT_EQ(ended, std::vector<std::string>{"MM_Button_appearance"});

  // A clip that has ended must not send its end event again while the world goes on.
  w.run(0.5f);
  EXPECT_EQ(ended.size(), 1u);
}

// One row of the wrap table: how long a two second ramp from 0 to 10 has played, where x should be
// by then (5 units a second), and whether the clip still counts as playing.
struct WrapCase {
  WrapMode mode;
  float elapsed;
  float expectedX;
  bool stillPlaying;
};

class AnimationWrapModes : public AnimationPlayback, public testing::WithParamInterface<WrapCase> {};

TEST_P(AnimationWrapModes, PlayForwardsPastTheEnd) {
  const WrapCase& c = GetParam();
  animation.addClip(ramp("Sweep", "localPosition.x", 2.0f, 0.0f, 10.0f, c.mode));
  ASSERT_TRUE(animation.play("Sweep"));
  w.run(c.elapsed);
  EXPECT_NEAR(x(), c.expectedX, 1e-2f) << wrapModeName(c.mode);
  EXPECT_EQ(animation.isPlaying(), c.stillPlaying) << wrapModeName(c.mode);
}

INSTANTIATE_TEST_SUITE_P(Modes, AnimationWrapModes,
                         testing::Values(WrapCase{WrapMode::Once, 2.5f, 10.0f, false},
                                         WrapCase{WrapMode::Loop, 2.5f, 2.5f, true},
                                         WrapCase{WrapMode::PingPong, 2.5f, 7.5f, true},
                                         WrapCase{WrapMode::PingPong, 4.5f, 2.5f, true},
                                         WrapCase{WrapMode::ClampForever, 2.5f, 10.0f, true}),
    ([](const auto& info) { return testnames::fromText(engine::wrapModeName(info.param.mode)) + "After" + testnames::fromNumber(info.param.elapsed); }));

TEST_F(AnimationPlayback, LoopPlayedBackwardsWrapsToTheEnd) {
  animation.addClip(ramp("Sweep", "localPosition.x", 2.0f, 0.0f, 10.0f, WrapMode::Loop));
  animation.state("Sweep")->setSpeed(-1.0f);
  animation.play("Sweep");
  // Half a second back from zero wraps to 1.5 in the two second clip, which gives 7.5.
  w.run(0.5f);
  EXPECT_NEAR(x(), 7.5f, 1e-2f);
  EXPECT_TRUE(animation.isPlaying());
}

TEST_F(AnimationPlayback, SpeedZeroFreezesAndSpeedOneResumesFromThere) {
  animation.addClip(ramp("SliderAnimation", "localPosition.x", 2.0f, 0.0f, 10.0f, WrapMode::PingPong));
  animation.play("SliderAnimation");
  w.run(0.5f);
  animation.state("SliderAnimation")->setSpeed(0.0f);
  // Taken at 0.5 seconds, so about 2.5. After the freeze another half second on the way forward
  // adds 2.5 more; had the clip kept its own time running during the pause, it would be on its way
  // back by then.
  const float frozen = x();
  w.run(1.0f);
  EXPECT_FLOAT_EQ(x(), frozen);
  EXPECT_TRUE(animation.isPlaying("SliderAnimation"));
  animation.state("SliderAnimation")->setSpeed(1.0f);
  w.run(0.5f);
  EXPECT_NEAR(x(), frozen + 2.5f, 1e-2f);
}

TEST_F(AnimationPlayback, RunsInScaledTime) {
  animation.addClip(ramp("Sweep", "localPosition.x", 2.0f, 0.0f, 10.0f));
  animation.play("Sweep");
  w.world.time().setTimeScale(0.5f);
  // One second of frames at half scale moves the clip by 0.5 seconds, so x is 2.5 and not 5.
  w.run(1.0f);
  EXPECT_NEAR(x(), 2.5f, 1e-2f);
}

TEST_F(AnimationPlayback, PlayingAClipStopsAndRewindsTheOthers) {
  animation.addClip(ramp("A", "localPosition.x", 2.0f, 0.0f, 10.0f));
  // B drives y and not x, so x afterwards shows what became of the pose A left behind.
  animation.addClip(ramp("B", "localPosition.y", 2.0f, 0.0f, 10.0f));
  animation.play("A");
  w.run(0.5f);
  animation.play("B");
  EXPECT_FALSE(animation.isPlaying("A"));
  EXPECT_FLOAT_EQ(animation.state("A")->time(), 0.0f);
  w.run(0.5f);
  EXPECT_NEAR(x(), 2.5f, 1e-2f);  // A left its pose where it was
  EXPECT_NEAR(object.transform().localPosition().y, 2.5f, 1e-2f);
}

TEST_F(AnimationPlayback, StopRewindsAndLeavesThePose) {
  animation.addClip(ramp("A", "localPosition.x", 2.0f, 0.0f, 10.0f));
  animation.play("A");
  w.run(1.0f);
  animation.stop();
  // The state goes back to zero but the pose is not sampled there: x stays at the 5 reached after
  // one second, also while the world steps on.
  EXPECT_FALSE(animation.isPlaying());
  EXPECT_FLOAT_EQ(animation.state("A")->time(), 0.0f);
  w.run(0.5f);
  EXPECT_NEAR(x(), 5.0f, 1e-2f);
}

TEST_F(AnimationPlayback, PlayAutomaticallyStartsTheDefaultClipWhenEnabled) {
  auto& other = w.world.createObject("Wake");
  // The object is inactive while the component is added and given its clip, so that enabling it
  // finds a default clip to start.
  other.setActive(false);
  auto& a = other.addComponent<Animation>();
  a.clip = ramp("wakeUp", "localScale.y", 1.0f, 0.0f, 1.0f);
  other.setActive(true);
  // Checked before any step: activation alone has started the clip.
  EXPECT_TRUE(a.isPlaying("wakeUp"));
  w.run(1.1f);
  EXPECT_FLOAT_EQ(other.transform().localScale().y, 1.0f);
  EXPECT_FALSE(a.isPlaying());
}

TEST_F(AnimationPlayback, PlayWithoutAClipOrWithAnUnknownNameIsAnErrorLine) {
  // The fixture's Animation has neither a default clip nor any named one, so both calls return
  // false and log an error, and neither throws.
  EXPECT_FALSE(animation.play());
  EXPECT_TRUE(w.log->containsError("no default clip"));
  EXPECT_FALSE(animation.play("Missing"));
  EXPECT_TRUE(w.log->containsError("'Buttons' has no clip 'Missing'"));
  EXPECT_EQ(animation.state("Missing"), nullptr);
}

TEST_F(AnimationPlayback, DrivesChildrenByPathAndKeepsChannelsItDoesNotAnimate) {
  auto& panel = w.world.createObject("Panel", &object);
  auto& icon = w.world.createObject("Icon", &panel);
  icon.transform().setLocalPosition({1.0f, 3.0f, 4.0f});
  // The path starts below the object that carries the Animation, so it names Panel and then Icon
  // without Buttons in front.
  animation.addClip(ramp("Slide", "localPosition.x", 1.0f, 0.0f, 10.0f, WrapMode::Once, "Panel/Icon"));
  animation.play("Slide");
  w.run(0.5f);
  const glm::vec3 p = icon.transform().localPosition();
  EXPECT_NEAR(p.x, 5.0f, 1e-2f);
  EXPECT_FLOAT_EQ(p.y, 3.0f);
  EXPECT_FLOAT_EQ(p.z, 4.0f);
  // The object with the Animation must not move when the curve is meant for a grandchild.
  EXPECT_FLOAT_EQ(x(), 0.0f);
}

// Each play binds the clip again: the channels it does not drive keep the values they have at
// that play, and a child replaced since is the one driven.
TEST_F(AnimationPlayback, PlayingAgainBindsToWhatIsThereThen) {
  auto& panel = w.world.createObject("Panel", &object);
  auto* icon = &w.world.createObject("Icon", &panel);
  icon->transform().setLocalPosition({1.0f, 3.0f, 4.0f});
  animation.addClip(ramp("Slide", "localPosition.x", 1.0f, 0.0f, 10.0f, WrapMode::Once, "Panel/Icon"));
  animation.play("Slide");
  w.run(0.5f);
  animation.stop();
  // Changes y between two plays and keeps x. The second play must hold y at 7, not at the 3 it had
  // when the clip was first bound.
  icon->transform().setLocalPosition({icon->transform().localPosition().x, 7.0f, 4.0f});
  animation.play("Slide");
  w.run(0.25f);
  EXPECT_NEAR(icon->transform().localPosition().x, 2.5f, 1e-2f);
  EXPECT_FLOAT_EQ(icon->transform().localPosition().y, 7.0f);

  w.world.destroy(*icon);
  // One frame lets the destroy complete before another object takes the name Icon under the same
  // panel.
  w.run(0.05f);
  auto& replacement = w.world.createObject("Icon", &panel);
  replacement.transform().setLocalPosition({0.0f, -2.0f, 0.0f});
  // Rewinds the clip, which was still playing, so that half a second from here gives 5.
  animation.stop();
  animation.play("Slide");
  w.run(0.5f);
  EXPECT_NEAR(replacement.transform().localPosition().x, 5.0f, 1e-2f);
  EXPECT_FLOAT_EQ(replacement.transform().localPosition().y, -2.0f);
}

TEST_F(AnimationPlayback, BadCurvesAreReportedOnceAndTheRestStillPlays) {
  auto clip = ramp("Mixed", "localPosition.x", 1.0f, 0.0f, 10.0f);
  AnimationCurve unknown;
  unknown.property = "wobble";
  // A single key is enough here, since the curve never finds a property to drive.
  unknown.keys = {{0.0f, 1.0f}};
  clip->addCurve(unknown);
  AnimationCurve noChild;
  noChild.path = "Ghost";
  noChild.property = "localScale.x";
  noChild.keys = {{0.0f, 1.0f}};
  clip->addCurve(noChild);
  animation.addClip(clip);

  animation.play("Mixed");
  // A second play binds the clip again, so the counts of one below show that a bad curve is not
  // reported at every play.
  animation.play("Mixed");
  w.run(0.5f);
  EXPECT_NEAR(x(), 5.0f, 1e-2f);
  EXPECT_EQ(w.log->count("\"wobble\" at path \"\" names no animatable property"), 1u);
  EXPECT_EQ(w.log->count("at path \"Ghost\" names no child object"), 1u);
}

// A property a module registers for its own component.
class Gauge : public Component {
 public:
  float fill = 0.0f;
};

TEST_F(AnimationPlayback, ModulesRegisterTheirOwnProperties) {
  // A getter and a setter are all the system needs to drive a component it knows nothing about.
  // The property is registered before play, because curves are bound to their properties there.
  w.world.system<AnimationSystem>()->properties().addFloat<Gauge>(
      "fillAmount", [](const Gauge& g) { return g.fill; }, [](Gauge& g, float v) { g.fill = v; });
  auto& gauge = object.addComponent<Gauge>();
  animation.addClip(ramp("Fill", "fillAmount", 1.0f, 0.0f, 1.0f));
  animation.play("Fill");
  w.run(0.25f);
  EXPECT_NEAR(gauge.fill, 0.25f, 1e-3f);

  // On an object without the component the curve is an error line, not a crash.
  auto& bare = w.world.createObject("Bare");
  auto& other = bare.addComponent<Animation>();
  other.playOnStart = false;
  other.addClip(ramp("Fill", "fillAmount", 1.0f, 0.0f, 1.0f));
  other.play("Fill");
  EXPECT_TRUE(w.log->containsError("without the component"));
  w.run(0.25f);
}

TEST_F(AnimationPlayback, ColourChannelsResolveByLetter) {
  // A registry of its own, apart from the world's. The accessors do nothing, as only the lookup of
  // names is tested.
  AnimatableProperties props;
  props.addColor<Gauge>("color", [](const Gauge&) { return Color{}; }, [](Gauge&, Color) {});
  EXPECT_EQ(props.resolve("color.a").channel, 3u);
  EXPECT_EQ(props.resolve("color.g").channel, 1u);
  // An unknown letter, or a colour with no letter at all, yields no property rather than falling
  // back to some channel.
  EXPECT_EQ(props.resolve("color.w").property, nullptr);
  EXPECT_EQ(props.resolve("color").property, nullptr);
}

TEST_F(AnimationPlayback, EulerAnglesAndTheActiveFlagAreAnimatable) {
  auto& child = w.world.createObject("Coin", &object);
  auto clip = ramp("Spin", "localEulerAngles.y", 1.0f, 0.0f, 90.0f, WrapMode::Once, "Coin");
  AnimationCurve hide;
  hide.path = "Coin";
  hide.property = "active";
  // Constant holds a key's value until the next key, so the flag is 1 up to 0.9 and 0 from there.
  // A straight line would already be at about 0.44 after half a second.
  hide.interpolation = Interpolation::Constant;
  hide.keys = {{0.0f, 1.0f}, {0.9f, 0.0f}};
  clip->addCurve(hide);
  animation.addClip(clip);
  animation.play("Spin");
  w.run(0.5f);
  EXPECT_NEAR(child.transform().localEulerAngles().y, 45.0f, 0.1f);
  EXPECT_TRUE(child.activeLocally());
  // Now at the end of the clip, past the key at 0.9.
  w.run(0.5f);
  EXPECT_FALSE(child.activeLocally());
}

TEST_F(AnimationPlayback, ADestroyedTargetIsSkipped) {
  auto& child = w.world.createObject("Coin", &object);
  animation.addClip(ramp("Move", "localPosition.x", 1.0f, 0.0f, 1.0f, WrapMode::Loop, "Coin"));
  animation.play("Move");
  w.run(0.1f);
  // The clip loses its one target in the middle of play. Later steps must pass over the curve, and
  // the state goes on playing.
  w.world.destroy(child);
  w.run(0.5f);
  EXPECT_TRUE(animation.isPlaying());
}

// Collects the names a component describes, to check what scenes can author and bind.
struct NameCollector : Describer {
  // Own strings, because the views passed in need not outlive the call.
  std::vector<std::string> fields, ops;
  void visitField(std::string_view name, FieldSlot) override { fields.emplace_back(name); }
  void visitOp(std::string_view name, OpSlot) override { ops.emplace_back(name); }
};

TEST_F(AnimationPlayback, ScenesCanBindPlayStopAndTheEndEvent) {
  NameCollector names;
  animation.describe(names);
  // Compares whole lists, so a renamed, added or reordered entry fails here as well as a missing
  // one.
  EXPECT_EQ(names.fields, (std::vector<std::string>{"clip", "clips", "playOnStart", "onEnd"}));
  EXPECT_EQ(names.ops, (std::vector<std::string>{"play", "playClip", "stop"}));
}

}  // namespace
