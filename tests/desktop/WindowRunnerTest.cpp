/*
 * Drives the desktop window loop from start to finish and judges it by the report it returns:
 * result, error text, frame counts and GL errors, with one look at the pixels. The first two tests
 * build their own options and call the runner directly, because they expect it to fail. The other
 * two set a camera and the fixture's options, go through RUN_OR_SKIP, and then read the fixture's
 * report.
 */
#include "DesktopFixture.h"
#include "engine/services/AppNotices.h"

using namespace desktop_test;

namespace {

class WindowRunnerTest : public DesktopFixture {};

TEST_F(WindowRunnerTest, NoVideoDriverMeansNoDisplay) {
  const char* old = std::getenv("SDL_VIDEODRIVER");
  // Copied because the setenv below may invalidate the pointer from getenv; after that, old only
  // tells whether the variable was set at all.
  const std::string saved = old ? old : "";
  ::setenv("SDL_VIDEODRIVER", "no-such-video-driver", 1);
  desktop::WindowOptions o;
  o.frames = 1;
  const desktop::RunReport r = desktop::runWindowed(world, o);
  if (old) ::setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else ::unsetenv("SDL_VIDEODRIVER");
  EXPECT_EQ(r.result, desktop::RunResult::NoDisplay);
  EXPECT_NE(r.error.find("no-such-video-driver"), std::string::npos) << r.error;
  EXPECT_EQ(r.frames, 0);
}

TEST_F(WindowRunnerTest, UnwritableScreenshotFailsWithItsPath) {
  addCamera({0, 0, -5}, {0, 0, 0}, engine::Color{0, 0, 0, 1});
  // The parent folder does not exist, so the image cannot be written there.
  const std::string bad = (std::filesystem::temp_directory_path() / "citydays-no-such-dir" / "shot.png").string();
  desktop::WindowOptions o;
  o.width = 160;
  o.height = 90;
  o.frames = 2;
  o.screenshot = bad;
  o.beforeFrame = [](engine::World&, int frame) {
    if (frame == 0) pinGraphicsDrivers();
  };
  report = desktop::runWindowed(world, o);
  // One more try on the offscreen driver before giving up, so a machine without a display can
  // still reach the screenshot step.
  if (report.result == desktop::RunResult::NoDisplay && !offscreenTried()) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    report = desktop::runWindowed(world, o);
  }
  if (report.result == desktop::RunResult::NoDisplay) GTEST_SKIP() << report.error;
  EXPECT_EQ(report.result, desktop::RunResult::Failed);
  EXPECT_NE(report.error.find(bad), std::string::npos) << report.error;
  EXPECT_TRUE(capture->containsError(bad));
}

TEST_F(WindowRunnerTest, RunsItsFramesAtAFixedStep) {
  addCamera({0, 0, -5}, {0, 0, 0}, engine::Color{0, 0, 0, 1});
  int seen = 0;
  // Compares first and counts after, so frame numbers must come as 0, 1, 2 up to 11 without a gap
  // or repeat.
  options.beforeFrame = [&](engine::World&, int frame) { EXPECT_EQ(frame, seen++); };
  RUN_OR_SKIP(12);
  EXPECT_EQ(report.frames, 12);
  EXPECT_EQ(seen, 12);
  // Twelve steps of a sixtieth make 0.2 seconds however long the frames really took.
  EXPECT_NEAR(world.time().time(), 12.0 / 60.0, 1e-4);
  EXPECT_EQ(report.glErrors, 0u);
}

// A still scene is drawn once and then left alone, until the app comes back from the background:
// the surface may be gone, so that frame is drawn and presented again.
TEST_F(WindowRunnerTest, BackFromTheBackgroundTheStillFrameIsDrawnAgain) {
  addCamera({0, 0, -5}, {0, 0, 0}, engine::Color{0.2f, 0.3f, 0.4f, 1});
  RUN_OR_SKIP(12);
  // The undisturbed run is the baseline for the count of presented frames below.
  const desktop::RunReport still = report;
  ASSERT_LT(still.scenesDrawn, 12) << "a still scene was drawn every frame";

  options.beforeFrame = [](engine::World& w, int frame) {
    if (frame == 4) engine::sendAppNotice(w, engine::AppNotice::Background);
    if (frame == 7) engine::sendAppNotice(w, engine::AppNotice::Foreground);
  };
  RUN_OR_SKIP(12);
  // One frame more reached the window: the one after the foreground (the policy's own test shows
  // it is drawn whole).
  EXPECT_EQ(report.framesPresented, still.framesPresented + 1);
  EXPECT_TRUE(colourNear(pixelAt({160, 90}), engine::Color{0.2f, 0.3f, 0.4f, 1}));
}

}  // namespace
