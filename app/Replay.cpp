/*
 * Captures a run's input as records stamped with frame numbers, and feeds such records back into a
 * world at the same frames. The recorder compares the screen size and axis values with the last
 * ones it wrote, copies key edges and pointer events as they stand, and gets host messages through
 * an observer. The player walks the list once with a cursor, so frames must be asked for in rising
 * order. Helpers hash the executable and assets into an identity and print the preference store as
 * one line.
 */
#include "app/Replay.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/core/World.h"
#include "engine/services/PreferenceStore.h"
#include "kit/host/HostSystem.h"

namespace app {

ReplayRecorder::ReplayRecorder(engine::World& world, Replay start) : world_(world), replay_(std::move(start)) {
  // Whatever events, frame count or preferences the start value carries are dropped; its build,
  // scene and day are kept.
  replay_.events.clear();
  replay_.frames = 0;
  replay_.prefs.clear();
  for (engine::PreferenceEntry& e : world.prefs().entries()) replay_.prefs.push_back({std::move(e.key), std::move(e.value)});
  if (auto* host = world.system<kit::HostSystem>()) {
    // The observer holds this object's address, which is why the destructor takes it off again. A
    // message is stamped with the number of beginFrame calls finished so far.
    host->setDeliveryObserver([this](const kit::HostMessage& m) {
      ReplayEvent e;
      e.kind = ReplayEvent::Kind::Host;
      e.name = m.object;
      e.source = m.method;
      e.argument = m.argument;
      record(std::move(e));
    });
  }
}

ReplayRecorder::~ReplayRecorder() {
  // The host is looked up through the world again, so the world must still be alive when the
  // recorder goes.
  if (auto* host = world_.system<kit::HostSystem>()) host->setDeliveryObserver(nullptr);
}

void ReplayRecorder::record(ReplayEvent event) {
  // The stamp is set here for every kind of record. The counter only grows, so the list stays in
  // frame order, as parseReplay demands.
  event.frame = frame_;
  replay_.events.push_back(std::move(event));
}

void ReplayRecorder::beginFrame() {
  const glm::ivec2 screen = world_.app().screenSize();
  // The remembered size starts at 0 by 0, so the first frame with a real size writes a screen
  // record.
  if (screen != screen_) {
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::Screen;
    e.screen = screen;
    record(std::move(e));
    screen_ = screen;
  }
  const engine::Input& input = world_.input();
  // Sets have no order of their own; the file lists keys in the enum's. A key pressed and released
  // between two frames has both edges: their order gives back whether it is held afterwards.
  std::vector<engine::Key> keys(input.keysDown().begin(), input.keysDown().end());
  // Keys that also have a down edge are already in the list; adding them again would record their
  // edges twice.
  for (engine::Key k : input.keysUp())
    if (!input.keysDown().count(k)) keys.push_back(k);
  std::sort(keys.begin(), keys.end());
  auto edge = [this](engine::Key k, ReplayEvent::Kind kind) {
    ReplayEvent e;
    e.kind = kind;
    e.key = k;
    record(std::move(e));
  };
  for (engine::Key k : keys) {
    const bool down = input.keysDown().count(k) != 0, up = input.keysUp().count(k) != 0;
    // With both edges and the key still held, it was released and pressed again, so up is written
    // before down. If it is not held, down is written first and the last test adds the up.
    if (up && (!down || input.getKey(k))) edge(k, ReplayEvent::Kind::KeyUp);
    if (down) edge(k, ReplayEvent::Kind::KeyDown);
    if (up && down && !input.getKey(k)) edge(k, ReplayEvent::Kind::KeyUp);
  }
  // An axis value is recorded when it differs from the last one recorded. Values the game sets
  // itself during a frame (an on-screen stick) are recorded too, one frame later; played back they
  // set what the replayed game has already set, so they change nothing.
  for (const auto& [name, sources] : input.axisSources()) {
    auto& known = axes_[name];
    for (const auto& [source, value] : sources) {
      auto it = known.find(source);
      // A source seen for the first time has no entry yet and is recorded whatever its value, zero
      // included.
      if (it != known.end() && it->second == value) continue;
      known[source] = value;
      ReplayEvent e;
      e.kind = ReplayEvent::Kind::Axis;
      e.name = name;
      e.source = source;
      e.value = value;
      record(std::move(e));
    }
  }
  for (const engine::PointerEvent& p : input.pointerEvents()) {
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::Pointer;
    e.pointer = p;
    record(std::move(e));
  }
  // A long stretch without input still leaves a record a minute, so the file's length vouches
  // for its frame count.
  const int lastRecorded = replay_.events.empty() ? 0 : replay_.events.back().frame;
  // This comes after the other records, so any input this frame makes the difference 0. With
  // nothing since frame 0, the first quiet record falls at frame 3600 and the next at 7200.
  if (frame_ - lastRecorded >= kQuietFrames) {
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::Quiet;
    record(std::move(e));
  }
  ++frame_;
  replay_.frames = frame_;
}

ReplayPlayer::ReplayPlayer(engine::World& world, Replay replay) : replay_(std::move(replay)) {
  auto prefs = std::make_unique<engine::MemoryPreferenceStore>();
  for (const ReplayPref& p : replay_.prefs) {
    // The variant holds an int or a string, so each key goes back through the setter of the type
    // it was recorded with.
    if (const int* i = std::get_if<int>(&p.value))
      prefs->setInt(p.key, *i);
    else
      prefs->setString(p.key, std::get<std::string>(p.value));
  }
  world.setPrefs(std::move(prefs));
  if (auto* host = world.system<kit::HostSystem>()) host->setReplaying(true);
}

void ReplayPlayer::beforeFrame(engine::World& world, int frame) {
  engine::Input& input = world.input();
  auto* host = world.system<kit::HostSystem>();
  // The cursor stays where it stopped between calls. Testing for at most this frame, not for
  // equality, means records of a skipped frame arrive late instead of blocking all that follow.
  for (; next_ < replay_.events.size() && replay_.events[next_].frame <= frame; ++next_) {
    const ReplayEvent& e = replay_.events[next_];
    switch (e.kind) {
      case ReplayEvent::Kind::Screen: world.app().setScreenSize(e.screen); break;
      case ReplayEvent::Kind::KeyDown: input.pressKey(e.key); break;
      case ReplayEvent::Kind::KeyUp: input.releaseKey(e.key); break;
      case ReplayEvent::Kind::Axis: input.setAxis(e.name, e.value, e.source); break;
      case ReplayEvent::Kind::Pointer: input.pushPointer(e.pointer); break;
      case ReplayEvent::Kind::Quiet: break;
      case ReplayEvent::Kind::Host:
        if (host) host->inject({e.name, e.source, e.argument});
        break;
    }
  }
}

namespace {

// The hash carries on from the value passed in, so files can be chained; a file that does not open
// leaves it unchanged.
bool hashFile(const std::filesystem::path& path, std::uint64_t& h) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  h = fnv1a(bytes, h);
  return !in.bad();
}

}  // namespace

std::string buildIdentity(const std::filesystem::path& executable, const std::filesystem::path& assets,
                          std::string& error) {
  std::uint64_t h = fnv1a("citydays");
  if (!hashFile(executable, h)) {
    error = "cannot read the executable " + executable.string();
    return {};
  }
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(assets, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    const auto ext = it->path().extension();
    // Only these two extensions count, so a changed picture or sound file leaves the identity as
    // it was.
    if (it->is_regular_file(ec) && (ext == ".json" || ext == ".txt")) files.push_back(it->path());
  }
  // The walk's order is the file system's; the identity must not be.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    // The relative path goes in before the contents, so renaming a file changes the identity while
    // moving the whole assets folder does not.
    h = fnv1a(std::filesystem::relative(f, assets, ec).generic_string(), h);
    hashFile(f, h);
  }
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016" PRIx64, h);
  return buf;
}

std::string prefsLine(const engine::PreferenceStore& prefs) {
  std::string line = "prefs:";
  for (const engine::PreferenceEntry& e : prefs.entries()) {
    line += " " + e.key + "=";
    if (const int* i = std::get_if<int>(&e.value))
      line += std::to_string(*i);
    else
      line += std::get<std::string>(e.value);
  }
  return line;
}

}  // namespace app
