/*
 * Checks that a recorded run survives being written as text, parsed and played into a fresh world.
 * The file-format tests build a Replay by hand, write it, and either compare what the parser
 * returns or damage the text and expect a particular error. The run tests step a world that holds
 * a ReplayRecorder, then hand its replay to a ReplayPlayer, whose beforeFrame() goes ahead of each
 * step() of a second world. The two worlds share only the Replay, so equal results at the end must
 * have come through it.
 */
#include <functional>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "app/Bootstrap.h"
#include "app/Replay.h"
#include "app/ReplayFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Log.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameState.h"
#include "kit/host/HostSystem.h"

namespace {

using app::Replay;
using app::ReplayEvent;

// Fills only the two fields that every event shares; the caller then sets the ones its kind uses,
// and the rest keep their defaults.
ReplayEvent at(int frame, ReplayEvent::Kind kind) {
  ReplayEvent e;
  e.frame = frame;
  e.kind = kind;
  return e;
}

// One record of every kind, with strings that need quoting.
Replay sample() {
  // Event frames run 0, 4, 4, 5, 9, 9 and the run has 10 frames. The damaged cases build on this:
  // their added records and expected errors count from frame 9 as the last recorded one.
  Replay r;
  r.build = "0123456789abcdef";
  r.scene = "GamePlay";
  r.day = 3;
  // Values are integers or strings. The third pair puts a quote and a backslash in the key, and a
  // line break, a tab, a control byte and non-ASCII bytes in the value, so a raw copy would break
  // a format read line by line.
  r.prefs = {{"cash", 120}, {"Agree to the privacy policy", std::string("Agreed")},
             {"odd \"key\"\\", std::string("line\nbreak\ttab\x01 \xe4\xbb\xbb\xe5\x8a\xa1")}};
  ReplayEvent screen = at(0, ReplayEvent::Kind::Screen);
  screen.screen = {1080, 1920};
  ReplayEvent down = at(4, ReplayEvent::Kind::KeyDown);
  down.key = engine::Key::Escape;
  ReplayEvent up = at(4, ReplayEvent::Kind::KeyUp);
  up.key = engine::Key::Num7;
  ReplayEvent axis = at(5, ReplayEvent::Kind::Axis);
  axis.name = "Horizontal";
  axis.source = "joystick:MoveStick";
  // Nine significant digits, as many as a float can need to come back unchanged; printing fewer
  // could alter its last bits.
  axis.value = -0.00207093521f;
  ReplayEvent pointer = at(9, ReplayEvent::Kind::Pointer);
  pointer.pointer = {engine::PointerPhase::Move, {1180.0f, 113.333328f}, 2};
  ReplayEvent host = at(9, ReplayEvent::Kind::Host);
  host.name = "ClientIdeMessage";
  host.source = "callChannel";
  // The explicit length keeps the NUL and the text behind it: 15 bytes of JSON, the NUL and "tail"
  // make 20. Without it the string would end at byte 15.
  host.argument = std::string("{\"mail\":\"a\\\"b\"}\0tail", 20);
  r.events = {screen, down, up, axis, pointer, host};
  r.frames = 10;
  return r;
}

TEST(ReplayFile, WritesAndReadsBackEveryRecordExactly) {
  const Replay r = sample();
  const app::ReplayParse parsed = app::parseReplay(app::writeReplay(r));
  // Must stop the test here, since the lines below dereference the parsed replay.
  ASSERT_TRUE(parsed.replay) << parsed.error;
  EXPECT_EQ(parsed.replay->build, r.build);
  EXPECT_EQ(parsed.replay->scene, r.scene);
  EXPECT_EQ(parsed.replay->day, r.day);
  EXPECT_EQ(parsed.replay->prefs, r.prefs);
  EXPECT_EQ(parsed.replay->events, r.events);
  EXPECT_EQ(parsed.replay->frames, r.frames);
  // Floats come back bit for bit, or a replayed walk would drift.
  EXPECT_EQ(parsed.replay->events[3].value, -0.00207093521f);
  // Event 5 is the host message; a size of 15 would mean that it was cut at the NUL.
  EXPECT_EQ(parsed.replay->events[5].argument.size(), 20u);
}

// One way to spoil a good file. The text is passed by value, so each case edits its own copy.
struct Damage {
  const char* name;
  std::function<std::string(std::string)> apply;
  const char* error;  // part of the error text
};

// Rewrites the text with a fresh end line, so the damage reaches the parser behind the checksum.
std::string resealed(const std::string& body, int frames) {
  // The checksum covers everything before the end line and is written as 16 hex digits, hence 17
  // chars with the terminator.
  std::string text = body;
  char sum[17];
  std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(app::fnv1a(text)));
  return text + "end " + std::to_string(frames) + " " + sum + "\n";
}

// Searches from the back, so an "end " inside an earlier record is not taken for the last line.
std::string bodyOf(const std::string& text) { return text.substr(0, text.rfind("end ")); }

class DamagedReplay : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedReplay, IsRefusedWithTheReason) {
  const std::string text = GetParam().apply(app::writeReplay(sample()));
  const app::ReplayParse parsed = app::parseReplay(text);
  EXPECT_FALSE(parsed.replay);
  EXPECT_NE(parsed.error.find(GetParam().error), std::string::npos) << parsed.error;
  // rfind with position 0 matches only at the start: each refusal must open with the line it
  // concerns.
  EXPECT_EQ(parsed.error.rfind("line ", 0), 0u) << parsed.error;
}

// The first four cases keep or lose the old end line, so the completeness and checksum tests catch
// them; the others are resealed to get past those. Added records use frame 9 where the record
// itself is at fault, because a repeated frame is allowed. The frame limit is the last record plus
// kQuietFrames: 9 + 3600 = 3609, so 3610 is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedReplay,
    ::testing::Values(
        Damage{"Empty", [](std::string) { return std::string(); }, "cut short"},
        Damage{"CutInTheMiddle", [](std::string t) { return t.substr(0, t.size() / 2); }, "cut short"},
        Damage{"LastLineMissing", [](std::string t) { return bodyOf(t); }, "not \"end"},
        Damage{"OneByteChanged",
               [](std::string t) {
                 // Turns "cash" into "cbsh": the length and layout stay the same, so only the
                 // checksum gives it away.
                 t[t.find("cash") + 1] = 'b';
                 return t;
               },
               "checksum does not match"},
        Damage{"OtherFormat",
               [](std::string t) { return resealed("citydays-replay 2" + bodyOf(t).substr(17), 10); },
               "not a citydays replay"},
        Damage{"FramesGoBack", [](std::string t) { return resealed(bodyOf(t) + "3 key down A\n", 10); },
               "comes after frame 9"},
        Damage{"InflatedFrameCount", [](std::string t) { return resealed(bodyOf(t), 2147483647); },
               "claims 2147483647 frames, but the records stop at frame 9"},
        Damage{"OneFrameMoreThanARunCanNeed",
               [](std::string t) { return resealed(bodyOf(t), 9 + app::kQuietFrames + 1); }, "claims 3610 frames"},
        Damage{"EventAfterTheEnd", [](std::string t) { return resealed(bodyOf(t) + "12 key down A\n", 10); },
               "after the run's end"},
        Damage{"UnknownKey", [](std::string t) { return resealed(bodyOf(t) + "9 key down Hyper\n", 10); },
               "\"Hyper\" is not a key"},
        Damage{"UnknownRecord", [](std::string t) { return resealed(bodyOf(t) + "9 jump high\n", 10); },
               "unknown record \"jump\""},
        Damage{"UnclosedString", [](std::string t) { return resealed(bodyOf(t) + "9 axis \"Horizontal 1\n", 10); },
               "axis wants"},
        Damage{"NotANumber", [](std::string t) { return resealed(bodyOf(t) + "9 pointer down x 1 0\n", 10); },
               "pointer wants"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// The shipped gameplay scene, recorded while a script plays, then replayed in a fresh world.
class RecordAndReplay : public ::testing::Test {
 protected:
  // Each call replaces log with a new sink, so the log checks after the second call see the
  // replaying world alone. The new preference store starts empty, leaving only what the test or
  // the player puts in.
  std::unique_ptr<engine::World> dayOne() {
    auto world = app::makeGameWorld(CITYDAYS_ASSET_DIR);
    log = std::make_shared<engine::CaptureSink>();
    world->log().addSink(log);
    world->setPrefs(std::make_unique<engine::MemoryPreferenceStore>());
    return world;
  }

  static void load(engine::World& world) {
    game::GameState::of(world).levelNo = 1;
    ASSERT_TRUE(world.system<engine::SceneManager>()->loadSceneNow("GamePlay"));
  }

  // With no Player in the scene this gives -1e9 on each axis instead of following a null pointer.
  static glm::vec3 playerPosition(engine::World& world) {
    engine::GameObject* player = world.find("Player");
    return player ? player->transform().position() : glm::vec3(-1e9f);
  }

  std::shared_ptr<engine::CaptureSink> log;
};

// Records ten seconds of scripted play, then replays it with no scripted axes, keys or clicks, so
// the player can only reach the same spot through the recording.
TEST_F(RecordAndReplay, TheReplayedRunEndsWhereTheRecordedOneDid) {
  constexpr int kFrames = 600;
  Replay recorded;
  glm::vec3 spawn{0.0f}, end{0.0f};
  {
    // This world lives only inside the block; the replay and both positions are declared outside
    // to outlast it.
    auto world = dayOne();
    world->prefs().setInt("cash", 70);
    Replay start;
    start.build = "test";
    start.scene = "GamePlay";
    start.day = 1;
    // The recorder joins after the preference is set and before the scene loads. The header passed
    // in gives build, scene and day, but no preferences: those are read from the world.
    auto& recorder = world->addSystem<app::ReplayRecorder>(*world, start);
    load(*world);
    spawn = playerPosition(*world);
    auto* host = world->system<kit::HostSystem>();
    for (int frame = 0; frame < kFrames; ++frame) {
      // An axis is set only on the frame where it changes: Vertical is 1 from frame 10 until frame
      // 320, Horizontal 0.5 from frame 200 to the end.
      if (frame == 10) world->input().setAxis("Vertical", 1.0f, "test");
      if (frame == 200) world->input().setAxis("Horizontal", 0.5f, "test");
      if (frame == 260) {
        // Pressed and let go between two frames: both edges in one frame.
        world->input().pressKey(engine::Key::Space);
        world->input().releaseKey(engine::Key::Space);
      }
      if (frame == 300) host->post({"ClientIdeMessage", "callFail", "recorded message"});
      if (frame == 320) world->input().setAxis("Vertical", 0.0f, "test");
      if (frame == 330) {
        if (engine::GameObject* ok = world->find("OkButton")) engine::click(*world, *ok);
      }
      world->step(1.0f / 60.0f);
    }
    recorded = recorder.replay();
    end = playerPosition(*world);
    EXPECT_TRUE(log->containsInfo("recorded message") || log->containsError("recorded message"));
  }
  ASSERT_EQ(recorded.frames, kFrames);
  EXPECT_EQ(recorded.prefs, (std::vector<app::ReplayPref>{{"cash", 70}}));
  // If the player had stood still, equal end positions would prove nothing about the replayed
  // input.
  ASSERT_GT(glm::distance(end, spawn), 1.0f) << "the script should have walked the player";

  // Through the file, as a player's recording travels.
  const app::ReplayParse parsed = app::parseReplay(app::writeReplay(recorded));
  ASSERT_TRUE(parsed.replay) << parsed.error;
  auto world = dayOne();
  // Constructing the player already puts the recorded preferences into the world, so the 70 is
  // there before the scene loads, as it was when recording.
  app::ReplayPlayer player(*world, *parsed.replay);
  EXPECT_EQ(world->prefs().getInt("cash"), 70);
  load(*world);
  auto* host = world->system<kit::HostSystem>();
  for (int frame = 0; !player.finished(frame); ++frame) {
    // What the host route posts while a replay runs never arrives: the file has the messages.
    if (frame == 100) host->post({"ClientIdeMessage", "callFail", "live message"});
    player.beforeFrame(*world, frame);
    world->step(1.0f / 60.0f);
  }
  // Compared exactly, with no tolerance: the same inputs on the same frames must give the same
  // floats.
  EXPECT_EQ(playerPosition(*world), end);
  EXPECT_TRUE(log->containsInfo("recorded message") || log->containsError("recorded message"));
  EXPECT_FALSE(log->containsInfo("live message") || log->containsError("live message"));
}

// Both cases end on a frame with a press and a release of the same key, but in opposite order:
// press then release leaves it up, release then press leaves it held. Recording the edges without
// their order would lose that difference.
TEST(ReplayRecorder, KeyEdgesInOneFrameKeepWhetherTheKeyIsHeld) {
  for (bool heldAfter : {false, true}) {
    engine::World world;
    world.setPrefs(std::make_unique<engine::MemoryPreferenceStore>());
    auto& recorder = world.addSystem<app::ReplayRecorder>(world, Replay{});
    if (heldAfter) {
      world.input().pressKey(engine::Key::A);
      // Ends the frame of the first press, so the release and second press fall together in the
      // next one.
      world.step(1.0f / 60.0f);
      world.input().releaseKey(engine::Key::A);
      world.input().pressKey(engine::Key::A);
    } else {
      world.input().pressKey(engine::Key::A);
      world.input().releaseKey(engine::Key::A);
    }
    world.step(1.0f / 60.0f);

    engine::World replayed;
    app::ReplayPlayer player(replayed, recorder.replay());
    for (int frame = 0; !player.finished(frame); ++frame) {
      player.beforeFrame(replayed, frame);
      replayed.step(1.0f / 60.0f);
    }
    // Read after the last step, when both worlds still show the edges of their final frame.
    EXPECT_EQ(replayed.input().getKey(engine::Key::A), heldAfter);
    EXPECT_EQ(replayed.input().getKeyDown(engine::Key::A), world.input().getKeyDown(engine::Key::A));
    EXPECT_EQ(replayed.input().getKeyUp(engine::Key::A), world.input().getKeyUp(engine::Key::A));
  }
}

// A run left without input for minutes still writes a file whose frame count its records vouch
// for: it reads back whole, with every frame.
TEST(ReplayRecorder, AQuietRunStillReadsBackWithAllItsFrames) {
  engine::World world;
  world.setPrefs(std::make_unique<engine::MemoryPreferenceStore>());
  auto& recorder = world.addSystem<app::ReplayRecorder>(world, Replay{"0123", "GamePlay", 1, {}, {}, 0});
  // With kQuietFrames at 3600 this is 7350 frames, far more than the parser accepts beyond a last
  // record.
  const int frames = 2 * app::kQuietFrames + 150;
  for (int i = 0; i < frames; ++i) world.step(1.0f / 60.0f);
  const app::ReplayParse parsed = app::parseReplay(app::writeReplay(recorder.replay()));
  ASSERT_TRUE(parsed.replay) << parsed.error;
  EXPECT_EQ(parsed.replay->frames, frames);
  int quiet = 0;
  for (const ReplayEvent& e : parsed.replay->events) quiet += e.kind == ReplayEvent::Kind::Quiet;
  // One Quiet record for each full stretch of 3600 frames; the remaining 150 fit within the
  // allowance after the second.
  EXPECT_EQ(quiet, 2);
}

}  // namespace
