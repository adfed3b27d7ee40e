#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "desktop/FontLibrary.h"
#include "engine/services/Log.h"

namespace {

// The library keeps one face and sets it to each text's size: whatever order the sizes come in,
// a text must draw exactly as it does in a library that has only ever drawn that size.
TEST(FontLibraryTest, EachSizeDrawsAsIfItWereTheOnlyOne) {
  engine::Log log;
  auto capture = std::make_shared<engine::CaptureSink>();
  log.addSink(capture);
  desktop::FontLibrary shared(log);
  ASSERT_TRUE(shared.ok()) << "no CJK font (scripts/setup installs fonts-wqy-microhei)";
  const std::vector<desktop::TextRun> runs = {{"第 1 天 硬币 0/50", engine::Color{1, 1, 1, 1}}};

  int smallHeight = 0, largeHeight = 0;
  for (int size : {16, 40, 16, 24, 40, 24, 16}) {
    SCOPED_TRACE("size " + std::to_string(size));
    desktop::FontLibrary fresh(log);
    const desktop::TextPicture expected = fresh.render(runs, size, 0, 0.0f);
    const desktop::TextPicture got = shared.render(runs, size, 0, 0.0f);
    ASSERT_GT(expected.width, 1);
    EXPECT_EQ(got.width, expected.width);
    EXPECT_EQ(got.height, expected.height);
    EXPECT_TRUE(got.rgba == expected.rgba);
    EXPECT_EQ(shared.lineHeight(size), fresh.lineHeight(size));
    if (size == 16) smallHeight = got.height;
    if (size == 40) largeHeight = got.height;
  }
  EXPECT_LT(smallHeight * 2, largeHeight);
  for (const auto& line : capture->lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace
