#pragma once
// Recording a run's input and playing it back (the file format is in ReplayFile.h).
//
// The recorder is a system added after every other one, so its beginFrame sees what the frame
// reads: the key edges, pointer events and axis values fed since the last frame (by the window,
// the autoplay, --click), the screen size, and the host messages just delivered. The player feeds
// the same records before each frame's step and keeps the host route quiet, so only the recorded
// messages arrive.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ReplayFile.h"
#include "engine/core/System.h"

namespace engine {
class PreferenceStore;
class World;
}  // namespace engine

namespace app {

class ReplayRecorder : public engine::System {
 public:
  // Takes the store's entries as the run's start; `start` carries build, scene and day.
  ReplayRecorder(engine::World& world, Replay start);
  ~ReplayRecorder() override;

  void beginFrame() override;

  // The run so far, with the frames it stepped.
  const Replay& replay() const { return replay_; }

 private:
  void record(ReplayEvent event);

  engine::World& world_;
  Replay replay_;
  int frame_ = 0;
  glm::ivec2 screen_{0};
  engine::Input::AxisSources axes_;
};

class ReplayPlayer {
 public:
  // Puts the recorded store in place and quiets the host route.
  ReplayPlayer(engine::World& world, Replay replay);

  // Feeds the records of frame `frame` (the number of frames stepped so far).
  void beforeFrame(engine::World& world, int frame);
  bool finished(int frame) const { return frame >= replay_.frames; }
  const Replay& replay() const { return replay_; }

 private:
  Replay replay_;
  std::size_t next_ = 0;
};

// The identity a replay checks: FNV-1a over the executable's bytes and over the text files the
// game reads from its assets (scenes, prefabs, clips, the build list, host samples). Empty, with
// `error` set, when the executable cannot be read.
std::string buildIdentity(const std::filesystem::path& executable, const std::filesystem::path& assets,
                          std::string& error);

// "prefs: key=value key=value ..." in key order; the line a recorded and a replayed run print last.
std::string prefsLine(const engine::PreferenceStore& prefs);

}  // namespace app
