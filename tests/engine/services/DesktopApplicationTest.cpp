/*
 * Checks how URLs are handed to xdg-open, which ones are refused, and how failed launches,
 * quitting and the screen size are reported. The fixture puts a shell script ahead of the real
 * xdg-open, so a launch leaves its arguments in a record file that the tests read back, while a
 * capturing sink collects what the application logs. A launch runs as a process of its own, so
 * tests wait for it before they read the record or look for its exit status.
 */
#include "engine/services/DesktopApplication.h"

#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/services/TempFolder.h"

namespace {

// Puts a fake xdg-open first on PATH. It writes its argument count and then each argument on a
// line of its own to the record file, and exits with the status in FAKE_XDG_STATUS.
class DesktopApplicationTest : public ::testing::Test {
 protected:
  DesktopApplicationTest()
      : path_("PATH", (bin().string() + ":" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "")).c_str()),
        record_("FAKE_XDG_RECORD", recordFile().c_str()) {
    log.addSink(capture);
    std::filesystem::create_directories(bin());
    std::ofstream script(bin() / "xdg-open");
    script << "#!/bin/sh\n"
              "printf '%s\\n' \"$#\" >> \"$FAKE_XDG_RECORD\"\n"
              "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$FAKE_XDG_RECORD\"; done\n"
              "exit \"${FAKE_XDG_STATUS:-0}\"\n";
    // Closed before the script is run: Linux refuses to execute a file that is still open for
    // writing.
    script.close();
    ::chmod((bin() / "xdg-open").c_str(), 0755);
  }

  std::filesystem::path bin() const { return folder.path() / "bin"; }
  std::filesystem::path recordFile() const { return folder.path() / "record.txt"; }

  std::vector<std::string> recorded() const {
    std::vector<std::string> lines;
    std::ifstream in(recordFile());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // Declared before path_ and record_, whose initialisers call bin() and recordFile(): members are
  // built in declaration order, so the folder has to exist first.
  testsupport::TempFolder folder;

 private:
  testsupport::ScopedEnv path_;
  testsupport::ScopedEnv record_;

 protected:
  engine::Log log;
  std::shared_ptr<engine::CaptureSink> capture = std::make_shared<engine::CaptureSink>();
  engine::DesktopApplication app{log};
};

TEST_F(DesktopApplicationTest, AUrlArrivesAsOneArgumentWhateverItHolds) {
  const std::string urls[] = {
      "https://example.com/store?id=com.city.days&lang=zh",
      "https://example.com/a b 'quoted' \"double\"; rm -rf / && echo $(id) `id` | cat > x",
      "market://details?id=com.example.game",
      "mailto:help@example.com?subject=你好",
  };
  std::vector<std::string> expected;
  for (const auto& url : urls) {
    app.openUrl(url);
    // One at a time, so the records of two launches cannot interleave.
    app.waitForLaunches();
    // The script records its argument count first. A URL split at its spaces would give a count
    // above 1, and one run through a shell would not come back unchanged.
    expected.push_back("1");
    expected.push_back(url);
  }
  EXPECT_EQ(recorded(), expected);
  EXPECT_EQ(app.launchesRunning(), 0u);
  EXPECT_FALSE(capture->containsError("application"));
}

// The NUL case passes its length, 24 (20 bytes up to the slash, the NUL, then 3 more), because a
// string built from the bare literal would stop at the NUL.
TEST_F(DesktopApplicationTest, RefusesUrlsThatAreEmptyHoldControlCharactersOrLackAScheme) {
  const std::string bad[] = {"",
                             "https://example.com/\nsecond line",
                             "https://example.com/\x1b[31m",
                             "https://example.com/\ttab",
                             std::string("https://example.com/\0nul", 24),
                             "https://example.com/\x7f",
                             "--help",
                             "-a",
                             "example.com/no-scheme",
                             ":no-scheme-name",
                             "1http://digit-first",
                             "ht tp://space-in-scheme"};
  for (const auto& url : bad) {
    // Cleared for each URL, so a refusal logged for the previous one cannot satisfy the check.
    capture->clear();
    app.openUrl(url);
    EXPECT_TRUE(capture->containsError("refusing to open URL")) << url;
    EXPECT_FALSE(engine::DesktopApplication::acceptableUrl(url)) << url;
  }
  // Gives a launch that should not have started the time to write its record, so a missing file
  // means the script never ran.
  app.waitForLaunches();
  EXPECT_FALSE(std::filesystem::exists(recordFile()));
}

TEST_F(DesktopApplicationTest, TheRefusalShowsControlCharactersEscaped) {
  app.openUrl("https://x/\n\x1b");
  EXPECT_TRUE(capture->containsError("https://x/\\x0a\\x1b"));
}

TEST_F(DesktopApplicationTest, AFailingXdgOpenIsAnErrorLine) {
  testsupport::ScopedEnv status("FAKE_XDG_STATUS", "3");
  app.openUrl("https://example.com/");
  app.waitForLaunches();
  EXPECT_TRUE(capture->containsError("exit status 3"));
  EXPECT_TRUE(capture->containsError("https://example.com/"));
}

TEST_F(DesktopApplicationTest, NoXdgOpenOnThePathIsAnErrorLine) {
  testsupport::TempFolder empty;
  testsupport::ScopedEnv path("PATH", empty.path().c_str());
  app.openUrl("https://example.com/");
  // Checked without waiting: a launch that cannot start is reported before openUrl returns and is
  // not counted as running.
  EXPECT_TRUE(capture->containsError("cannot start xdg-open"));
  EXPECT_EQ(app.launchesRunning(), 0u);
}

TEST_F(DesktopApplicationTest, QuitAndScreenSize) {
  EXPECT_FALSE(app.quitRequested());
  app.quit();
  app.quit();
  EXPECT_TRUE(app.quitRequested());
  EXPECT_EQ(capture->count("quit requested"), 1u);
  app.setScreenSize({1920, 1080});
  EXPECT_EQ(app.screenSize(), glm::ivec2(1920, 1080));
}

}  // namespace
