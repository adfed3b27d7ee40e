/*
 * Checks what an Image draws and how its pixels are loaded. Fill settings are turned by
 * fillShape() into a polygon in the unit square, (0, 0) at the lower left, and the tests compare
 * its area, angle or exact points with the fill amount. Further tests cover the aspect fit and a
 * Sprite's texture coordinates. The file tests write small files to a temporary folder, load them
 * through the asset store or directly, and check the pixels or the error text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include <glm/geometric.hpp>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "engine/ui/ImageLoading.h"
#include "engine/ui/Sprite.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/TestNames.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// Area of a polygon that is star-shaped around its first point, by the triangle fan.
float fanArea(const std::vector<glm::vec2>& p) {
  float area = 0.0f;
  // Writing i + 1 < size, not i < size - 1, keeps the unsigned size of an empty list from
  // wrapping, so fewer than three points give zero.
  for (std::size_t i = 1; i + 1 < p.size(); ++i) {
    const glm::vec2 a = p[i] - p[0];
    const glm::vec2 b = p[i + 1] - p[0];
    area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
  }
  return area;
}

struct FillCase {
  Image::FillMethod method;
  int origin;
  bool clockwise;
  float amount;
};

class FillShape : public UiFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillShape, CoversTheFilledShareOfTheRect) {
  const FillCase c = GetParam();
  auto& canvas = makeCanvas();
  auto& image = makeImage("i", canvas);
  image.setType(Image::Type::Filled);
  image.setFillMethod(c.method);
  image.setFillOrigin(c.origin);
  image.setFillClockwise(c.clockwise);
  image.setFillAmount(c.amount);
  const auto shape = image.fillShape();
  ASSERT_GE(shape.size(), 3u);
  for (const glm::vec2& p : shape) {
    EXPECT_GE(p.x, -1e-5f);
    EXPECT_LE(p.x, 1 + 1e-5f);
    EXPECT_GE(p.y, -1e-5f);
    EXPECT_LE(p.y, 1 + 1e-5f);
  }
  // A full turn is checked by area, because its last edge would meet the first and read as an
  // angle of zero.
  if (c.method != Image::FillMethod::Radial360 || c.amount >= 1.0f) {
    EXPECT_NEAR(fanArea(shape), c.amount, 1e-4f);
    return;
  }
  // A clock wipe fills by angle: the last edge is turned from the first by the fill share of
  // a full turn, and the area matches the share where the wedge ends on a corner or a midpoint.
  const glm::vec2 first = shape[1] - shape[0];
  const glm::vec2 last = shape.back() - shape[0];
  // atan2 of cross and dot gives an anticlockwise angle between -180 and 180 degrees. For 0.625
  // clockwise, 225 degrees, it gives +135; the sign flip makes that -135 and the added full turn
  // brings it to 225, or 0.625 again.
  float turned = std::atan2(first.x * last.y - first.y * last.x, glm::dot(first, last));
  if (c.clockwise) turned = -turned;
  if (turned < 0.0f) turned += 2.0f * 3.14159265f;
  EXPECT_NEAR(turned / (2.0f * 3.14159265f), c.amount, 1e-4f);
  // Area follows angle exactly at the eighths: the first eighth is a triangle with two sides of
  // 0.5, area 0.125. At 0.3 of a turn the area is about 0.291, so only the angle is checked there.
  const float eighths = c.amount * 8.0f;
  if (std::abs(eighths - std::round(eighths)) < 1e-5f) {
    EXPECT_NEAR(fanArea(shape), c.amount, 1e-4f);
  }
}

using FM = Image::FillMethod;
INSTANTIATE_TEST_SUITE_P(Methods, FillShape,
                         ::testing::Values(FillCase{FM::Horizontal, 0, true, 0.25f}, FillCase{FM::Horizontal, 1, true, 0.6f},
                                           FillCase{FM::Vertical, 0, true, 0.4f}, FillCase{FM::Vertical, 1, true, 0.9f},
                                           FillCase{FM::Radial360, 0, true, 0.125f}, FillCase{FM::Radial360, 0, true, 0.25f},
                                           FillCase{FM::Radial360, 1, false, 0.3f}, FillCase{FM::Radial360, 2, true, 0.55f}, FillCase{FM::Radial360, 1, true, 0.625f},
                                           FillCase{FM::Radial360, 3, false, 0.8f}, FillCase{FM::Radial360, 0, true, 1.0f}),
    ([](const auto& info) { const char* const names[] = {"Horizontal", "Vertical", "Radial360"}; return names[static_cast<int>(info.param.method)] + ("From" + std::to_string(info.param.origin)) + (info.param.clockwise ? "Clockwise" : "Anticlockwise") + testnames::fromNumber(info.param.amount); }));

TEST_F(UiFixture, HorizontalFillGrowsFromItsOrigin) {
  auto& canvas = makeCanvas();
  auto& bar = makeImage("hunger", canvas);
  bar.setType(Image::Type::Filled);
  // Method and origin are left at their defaults, which the expected points show to be horizontal
  // from the left. 0.25 and 0.75 are exact in binary, so the points can be compared without a
  // tolerance.
  bar.setFillAmount(0.25f);
  EXPECT_EQ(bar.fillShape(), (std::vector<glm::vec2>{{0, 0}, {0, 1}, {0.25f, 1}, {0.25f, 0}}));
  bar.setFillOrigin(1);
  EXPECT_EQ(bar.fillShape(), (std::vector<glm::vec2>{{0.75f, 0}, {0.75f, 1}, {1, 1}, {1, 0}}));
}

TEST_F(UiFixture, RadialFillFromTheBottomClockwiseTurnsTowardsTheLeft) {
  auto& canvas = makeCanvas();
  auto& image = makeImage("clock", canvas);
  image.setType(Image::Type::Filled);
  image.setFillMethod(Image::FillMethod::Radial360);
  image.setFillAmount(0.25f);
  const auto s = image.fillShape();
  // The centre, the bottom midpoint, the corner and the left midpoint. Without the corner the
  // quarter would be a triangle of area 0.125 instead of a square of 0.25.
  ASSERT_EQ(s.size(), 4u);
  EXPECT_NEAR(s[1].x, 0.5f, 1e-5f);
  EXPECT_NEAR(s[1].y, 0.0f, 1e-5f);
  EXPECT_NEAR(s[2].x, 0.0f, 1e-5f);  // the lower-left corner
  EXPECT_NEAR(s[2].y, 0.0f, 1e-5f);
  EXPECT_NEAR(s[3].x, 0.0f, 1e-5f);
  EXPECT_NEAR(s[3].y, 0.5f, 1e-5f);
}

TEST_F(UiFixture, FillAmountIsClampedAndZeroShowsNothing) {
  auto& canvas = makeCanvas();
  auto& image = makeImage("i", canvas);
  image.setType(Image::Type::Filled);
  image.setFillAmount(2.0f);
  EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
  image.setFillAmount(-0.5f);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.0f);
  EXPECT_TRUE(image.fillShape().empty());
  image.setFillAmount(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.0f);
  // A simple image ignores the fill.
  image.setType(Image::Type::Simple);
  EXPECT_EQ(image.fillShape().size(), 4u);
}

TEST_F(UiFixture, KeepAspectFitsTheSpriteInsideTheRect) {
  auto& canvas = makeCanvas();
  auto& image = makeImage("i", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}});
  auto texture = std::make_shared<Texture>(200, 100, std::vector<std::uint8_t>(200 * 100 * 4, 255));
  image.setSprite(Sprite::fromTexture(texture));
  EXPECT_EQ(image.drawRect(), (Rect{-50, -50, 100, 100}));
  // The 200 x 100 sprite is scaled by the smaller of 100/200 and 100/100, giving 100 x 50, and
  // centred, so y starts at -25.
  image.setKeepAspect(true);
  EXPECT_EQ(image.drawRect(), (Rect{-50, -25, 100, 50}));
}

// A sprite's rect counts up from the bottom while texture rows count down from the top, so y from
// 0 to 10 of 50 becomes v from 40/50 = 0.8 to 1.
TEST(Sprite, UvCoordinatesFollowTheTextureRowOrder) {
  auto texture = std::make_shared<Texture>(100, 50, std::vector<std::uint8_t>(100 * 50 * 4, 0));
  // The lower-left 25 x 10 pixels: rows 40..49 from the top.
  auto sprite = Sprite::create(texture, {0, 0, 25, 10}, {0, 0});
  EXPECT_NEAR(sprite->uvMin().x, 0.0f, 1e-6f);
  EXPECT_NEAR(sprite->uvMin().y, 0.8f, 1e-6f);
  EXPECT_NEAR(sprite->uvMax().x, 0.25f, 1e-6f);
  EXPECT_NEAR(sprite->uvMax().y, 1.0f, 1e-6f);
  EXPECT_EQ(sprite->pivot(), glm::vec2(0, 0));
}

class ImageFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name in the path keeps tests that run at the same time out of each other's files.
    dir = std::filesystem::temp_directory_path() /
          ("citydays-ui-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir);
    assets.setRoot(dir);
    registerImageLoaders(assets);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
  AssetStore assets;
};

TEST_F(ImageFiles, SpriteAndTextureLoadFromPng) {
  // Three pixels wide and two high, so 12 bytes a row. The second row has alphas of 40, 80 and
  // 120, so a load that premultiplied the colours or dropped the alpha would show.
  const std::uint8_t pixels[2 * 3 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                          10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
  ASSERT_NE(stbi_write_png((dir / "dot.png").string().c_str(), 3, 2, 4, pixels, 3 * 4), 0);
  std::string error;
  auto sprite = assets.load<Sprite>("dot.png", error);
  ASSERT_TRUE(sprite) << error;
  ASSERT_TRUE(sprite->texture());
  EXPECT_EQ(sprite->texture()->width(), 3);
  EXPECT_EQ(sprite->texture()->height(), 2);
  EXPECT_EQ(sprite->texture()->rgba(), std::vector<std::uint8_t>(std::begin(pixels), std::end(pixels)));
  EXPECT_EQ(sprite->rect(), (Rect{0, 0, 3, 2}));
  auto texture = assets.load<Texture>("dot.png", error);
  ASSERT_TRUE(texture) << error;
  EXPECT_EQ(texture->rgba()[4], 0);
  EXPECT_EQ(texture->rgba()[5], 255);
}

TEST_F(ImageFiles, RowsStayTopFirstWhenStbWasToldToFlip) {
  const std::uint8_t pixels[1 * 2 * 4] = {255, 0, 0, 255, 0, 0, 255, 255};  // red over blue
  ASSERT_NE(stbi_write_png((dir / "column.png").string().c_str(), 1, 2, 4, pixels, 4), 0);
  stbi_set_flip_vertically_on_load(1);
  std::string error;
  auto texture = loadTextureFile(dir / "column.png", error);
  // The flip flag is global to stb, so it is reset before the assertion, which returns on failure
  // and would leave it set for later tests.
  stbi_set_flip_vertically_on_load(0);
  ASSERT_TRUE(texture) << error;
  EXPECT_EQ(texture->rgba(), std::vector<std::uint8_t>(std::begin(pixels), std::end(pixels)));
}

TEST_F(ImageFiles, BadFilesGiveAnErrorNamingTheFile) {
  // The temporary stream is closed at the end of this statement, so the bytes are written out
  // before the load.
  std::ofstream(dir / "broken.png") << "not a picture";
  std::string error;
  EXPECT_FALSE(assets.load<Sprite>("broken.png", error));
  EXPECT_NE(error.find("broken.png"), std::string::npos) << error;
  error.clear();
  EXPECT_FALSE(assets.load<Sprite>("missing.png", error));
  EXPECT_NE(error.find("missing.png"), std::string::npos) << error;
  error.clear();
  EXPECT_FALSE(decodeTexture(nullptr, 0, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
