#include "DesktopFixture.h"

#include <SDL.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace desktop_test;
using engine::Color;

namespace {

const Color kBackdrop = Color::fromBytes(10, 10, 20);

class UiRenderTest : public DesktopFixture {
 protected:
  void SetUp() override {
    DesktopFixture::SetUp();
    addCamera({0, 0, -5}, {0, 0, 0}, kBackdrop);
  }
  // A canvas whose units are screen pixels.
  engine::GameObject& makeCanvas(int order = 0) {
    auto& go = world.createObject("Canvas");
    go.addComponent<engine::RectTransform>();
    go.addComponent<engine::Canvas>().setLayerOrder(order);
    go.addComponent<engine::CanvasScaler>().setUiScaleMode(engine::CanvasScaler::ScaleMode::FixedPixelSize);
    return go;
  }
  // Anchored at the lower-left corner, positioned by its lower-left corner.
  engine::GameObject& makeElement(engine::GameObject& parent, glm::vec2 at, glm::vec2 size) {
    auto& go = world.createObject("element", &parent);
    auto& rt = go.addComponent<engine::RectTransform>();
    rt.setAnchors({0, 0}, {0, 0});
    rt.setPivot({0, 0});
    rt.setSizeOffset(size);
    rt.setAnchoredPosition(at);
    return go;
  }
  engine::Text& makeText(engine::GameObject& parent, glm::vec2 at, glm::vec2 size, const std::string& s) {
    auto& t = makeElement(parent, at, size).addComponent<engine::Text>();
    t.setText(s);
    t.setFontSize(32);
    t.setColor(Color{1, 1, 1, 1});
    t.setAlignment(engine::Text::Alignment::MiddleCenter);
    return t;
  }

  struct Census {
    int bright = 0;  // text-coloured pixels
    int red = 0;
  };
  // Counts pixels in a screen rectangle (bottom-left origin).
  Census census(engine::Rect r) const {
    Census c;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
        const std::uint8_t* p = pixelAt({static_cast<float>(x), static_cast<float>(y)});
        if (p[0] > 128 && p[1] > 128 && p[2] > 128) ++c.bright;
        if (p[0] > 150 && p[1] < 80 && p[2] < 80) ++c.red;
      }
    return c;
  }
};

TEST_F(UiRenderTest, ChineseTextDrawsInsideItsRectangle) {
  auto& canvas = makeCanvas();
  engine::Text& text = makeText(canvas, {40, 80}, {240, 60}, "第一天 乞讨");
  engine::Text& tagged = makeText(canvas, {40, 10}, {240, 50}, "收集 <color=#ff2020>硬币</color>");
  RUN_OR_SKIP();
  const engine::Rect r = engine::screenRectOf(text.gameObject());
  ASSERT_EQ(r, (engine::Rect{40, 80, 240, 60}));
  const Census inside = census(r);
  // Six CJK glyphs of 32 px put hundreds of lit pixels in the rectangle; tofu boxes or a missing
  // font would leave it nearly empty or outline-only.
  EXPECT_GT(inside.bright, 400);
  EXPECT_EQ(inside.red, 0);
  // Nothing leaks outside the label, above it or to its sides.
  EXPECT_EQ(census({0, 150, 320, 30}).bright, 0);
  EXPECT_EQ(census({0, 80, 35, 60}).bright, 0);
  EXPECT_EQ(census({285, 80, 35, 60}).bright, 0);
  // The colour tag paints its part red; the rest stays white.
  const Census second = census(engine::screenRectOf(tagged.gameObject()));
  EXPECT_GT(second.red, 100);
  EXPECT_GT(second.bright, 100);
}

TEST_F(UiRenderTest, LongTextWrapsInsideItsWidth) {
  auto& canvas = makeCanvas();
  engine::Text& text = makeText(canvas, {100, 20}, {120, 140}, "在城市里度过十天的生活");
  text.setAlignment(engine::Text::Alignment::UpperLeft);
  RUN_OR_SKIP();
  // Eleven 32-pixel glyphs do not fit 120 pixels: they break into lines down the rectangle.
  EXPECT_GT(census({100, 125, 120, 35}).bright, 100);  // first line, at the top
  EXPECT_GT(census({100, 90, 120, 35}).bright, 100);   // second line
  EXPECT_EQ(census({222, 0, 98, 180}).bright, 0);      // nothing past the right edge
  EXPECT_EQ(census({0, 0, 98, 180}).bright, 0);
}

// The atlas of the UI's pictures starts small; a picture wider than it grows it instead of
// going undrawn.
TEST_F(UiRenderTest, ATextWiderThanTheStartingAtlasStillDraws) {
  auto& canvas = makeCanvas();
  std::string line;
  for (int i = 0; i < 40; ++i) line += "天";
  engine::Text& text = makeText(canvas, {20, 40}, {1360, 100}, line);
  text.setAlignment(engine::Text::Alignment::MiddleLeft);
  RUN_OR_SKIP(2, 1400, 180);
  // Forty 32-pixel glyphs make one picture about 1280 pixels wide, more than 1024.
  EXPECT_GT(census({20, 40, 200, 100}).bright, 100);
  EXPECT_GT(census({1100, 40, 180, 100}).bright, 100);
}

TEST_F(UiRenderTest, ImageFilledToHalfCoversHalfItsRectangle) {
  auto& canvas = makeCanvas();
  auto& image = makeElement(canvas, {60, 40}, {200, 100}).addComponent<engine::Image>();
  image.setColor(Color::fromBytes(255, 140, 0));
  image.setType(engine::Image::Type::Filled);
  image.setFillMethod(engine::Image::FillMethod::Horizontal);
  image.setFillOrigin(0);
  image.setFillAmount(0.5f);
  RUN_OR_SKIP();
  const Color orange = Color::fromBytes(255, 140, 0);
  for (float y : {45.0f, 90.0f, 135.0f}) {
    for (float x : {63.0f, 110.0f, 157.0f}) EXPECT_TRUE(colourNear(pixelAt({x, y}), orange)) << x << "," << y;
    for (float x : {163.0f, 210.0f, 257.0f}) EXPECT_TRUE(colourNear(pixelAt({x, y}), kBackdrop)) << x << "," << y;
  }
}

TEST_F(UiRenderTest, RadialFillSweepsFromItsOrigin) {
  auto& canvas = makeCanvas();
  auto& clock = makeElement(canvas, {110, 40}, {100, 100}).addComponent<engine::Image>();
  clock.setColor(Color::fromBytes(40, 120, 255));
  clock.setType(engine::Image::Type::Filled);
  clock.setFillMethod(engine::Image::FillMethod::Radial360);
  clock.setFillOrigin(2);  // top
  clock.setFillClockwise(true);
  clock.setFillAmount(0.25f);
  RUN_OR_SKIP();
  const Color blue = Color::fromBytes(40, 120, 255);
  // A quarter turn clockwise from twelve o'clock: the upper-right quarter only.
  EXPECT_TRUE(colourNear(pixelAt({185, 115}), blue));
  EXPECT_TRUE(colourNear(pixelAt({135, 115}), kBackdrop));
  EXPECT_TRUE(colourNear(pixelAt({185, 65}), kBackdrop));
  EXPECT_TRUE(colourNear(pixelAt({135, 65}), kBackdrop));
}

TEST_F(UiRenderTest, CanvasesDrawInLayerOrderWithSpritesAndAlpha) {
  auto& top = makeCanvas(5);
  auto& bottom = makeCanvas(1);
  // Made first but sorted above: the blue square covers the red one where they overlap.
  makeElement(top, {100, 50}, {80, 80}).addComponent<engine::Image>().setColor(Color::fromBytes(0, 0, 255));
  makeElement(bottom, {60, 50}, {80, 80}).addComponent<engine::Image>().setColor(Color::fromBytes(255, 0, 0));
  // A 2x1 sprite: left texel green, right texel white, tinted by nothing.
  auto tex = std::make_shared<engine::Texture>(2, 1, std::vector<std::uint8_t>{0, 255, 0, 255, 255, 255, 255, 255});
  auto& sprite = makeElement(bottom, {200, 100}, {100, 40}).addComponent<engine::Image>();
  sprite.setSprite(engine::Sprite::fromTexture(tex));
  // Half-transparent white over the backdrop.
  makeElement(bottom, {10, 140}, {40, 30}).addComponent<engine::Image>().setColor(Color{1, 1, 1, 0.5f});
  RUN_OR_SKIP();
  EXPECT_TRUE(colourNear(pixelAt({80, 90}), Color::fromBytes(255, 0, 0)));
  EXPECT_TRUE(colourNear(pixelAt({120, 90}), Color::fromBytes(0, 0, 255)));
  EXPECT_TRUE(colourNear(pixelAt({205, 120}), Color::fromBytes(0, 255, 0), 30));
  EXPECT_TRUE(colourNear(pixelAt({295, 120}), Color::fromBytes(255, 255, 255), 30));
  const std::uint8_t* glass = pixelAt({30, 155});
  EXPECT_NEAR(glass[0], (255 + 10) / 2, 6);
  // One atlas holds the plain quads and the small sprite, so the overlay is a single call on
  // top of the (empty) scene.
  EXPECT_EQ(report.lastFrame.drawCalls, 1u);
}

TEST_F(UiRenderTest, SpritesKeepTheirRowsTheRightWayUp) {
  // Top half blue, bottom half yellow, rows listed from the top as an image file has them; one
  // small enough for the atlas and one too big for it, which keeps its own texture.
  auto make = [](int width, int height) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const bool bottom = y >= height / 2;
        const std::uint8_t px[4] = {static_cast<std::uint8_t>(bottom ? 255 : 0),
                                    static_cast<std::uint8_t>(bottom ? 255 : 0),
                                    static_cast<std::uint8_t>(bottom ? 0 : 255), 255};
        rgba.insert(rgba.end(), px, px + 4);
      }
    return std::make_shared<engine::Texture>(width, height, std::move(rgba));
  };
  auto& canvas = makeCanvas();
  makeElement(canvas, {20, 40}, {120, 100}).addComponent<engine::Image>().setSprite(engine::Sprite::fromTexture(make(4, 2)));
  makeElement(canvas, {180, 40}, {120, 100}).addComponent<engine::Image>().setSprite(engine::Sprite::fromTexture(make(600, 200)));
  RUN_OR_SKIP();
  for (float x : {80.0f, 240.0f}) {
    EXPECT_TRUE(colourNear(pixelAt({x, 130}), Color::fromBytes(0, 0, 255), 20)) << x;
    EXPECT_TRUE(colourNear(pixelAt({x, 50}), Color::fromBytes(255, 255, 0), 20)) << x;
  }
  EXPECT_EQ(report.lastFrame.drawCalls, 2u);
}

TEST_F(UiRenderTest, MaskClipsWhatLiesBelowIt) {
  auto& canvas = makeCanvas();
  auto& viewport = makeElement(canvas, {50, 50}, {100, 60});
  viewport.addComponent<engine::RectClip>();
  // Far larger than its mask: only the mask's rectangle of it shows.
  auto& content = world.createObject("content", &viewport);
  auto& rt = content.addComponent<engine::RectTransform>();
  rt.setAnchors({0, 0}, {0, 0});
  rt.setPivot({0, 0});
  rt.setSizeOffset({300, 180});
  rt.setAnchoredPosition({-50, -50});
  content.addComponent<engine::Image>().setColor(Color::fromBytes(255, 0, 0));
  RUN_OR_SKIP();
  const Color red = Color::fromBytes(255, 0, 0);
  EXPECT_TRUE(colourNear(pixelAt({52, 52}), red));
  EXPECT_TRUE(colourNear(pixelAt({147, 107}), red));
  for (glm::vec2 outside : {glm::vec2{47, 80}, glm::vec2{153, 80}, glm::vec2{100, 47}, glm::vec2{100, 113}})
    EXPECT_TRUE(colourNear(pixelAt(outside), kBackdrop)) << outside.x << "," << outside.y;
}

TEST_F(UiRenderTest, ButtonUnderThePointerReceivesTheClick) {
  auto& canvas = makeCanvas();
  auto& go = makeElement(canvas, {200, 20}, {100, 50});
  go.addComponent<engine::Image>().setColor(Color::fromBytes(90, 90, 200));
  auto& button = go.addComponent<engine::Button>();
  int clicks = 0;
  button.onClick.connect([&](const engine::Value&) { ++clicks; });
  // A second button elsewhere must not be reached.
  auto& other = makeElement(canvas, {10, 20}, {100, 50});
  other.addComponent<engine::Image>();
  int otherClicks = 0;
  other.addComponent<engine::Button>().onClick.connect([&](const engine::Value&) { ++otherClicks; });

  options.beforeFrame = [](engine::World& w, int frame) {
    if (frame != 1) return;
    // The button's centre (250, 45) from the bottom left is (250, 180 - 45) in window
    // coordinates, which run down from the top.
    const glm::ivec2 screen = w.app().screenSize();
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = 250;
      e.button.y = screen.y - 45;
      SDL_PushEvent(&e);
    }
  };
  RUN_OR_SKIP(4);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(otherClicks, 0);
}

}  // namespace

// A still scene under canvases: the frames in which only a text changes draw it over the scene's
// kept picture, frames that change nothing are not presented, and the picture is the one a full
// redraw of every frame gives, pixel for pixel.
TEST_F(UiRenderTest, ChangedCanvasesOverAStillSceneMatchAFullRedraw) {
  addShape(engine::Primitive::Box, {0.3f, -0.2f, 0}, Color::fromBytes(200, 120, 40), true, glm::vec3(1.5f));
  addShape(engine::Primitive::Sphere, {-1.2f, 0.4f, 0.5f}, Color{0.2f, 0.6f, 0.9f, 0.6f}, true);
  auto& canvas = makeCanvas();
  makeElement(canvas, {20, 20}, {120, 40}).addComponent<engine::Image>().setColor(Color{1, 1, 1, 0.4f});
  engine::Text& label = makeText(canvas, {40, 100}, {240, 60}, "0");
  options.beforeFrame = [&label](engine::World&, int frame) {
    if (frame % 10 == 5) label.setText(std::to_string(frame));
  };
  RUN_OR_SKIP(40);
  const desktop::Image composed = shot;
  const desktop::RunReport composedReport = report;
  // Texts changed at frames 5, 15, 25 and 35: each presented once (with the first frame and the
  // one the screenshot is read from); the scene was drawn on the first frame and once more to
  // keep its picture.
  EXPECT_EQ(composedReport.framesPresented, 6);
  EXPECT_EQ(composedReport.scenesDrawn, 2);

  label.setText("0");
  options.redrawAll = true;
  RUN_OR_SKIP(40);
  EXPECT_EQ(report.framesPresented, 40);
  EXPECT_EQ(report.scenesDrawn, 40);
  ASSERT_EQ(composed.width, shot.width);
  ASSERT_EQ(composed.height, shot.height);
  EXPECT_TRUE(composed.rgba == shot.rgba) << "the composed picture differs from a full redraw";
  EXPECT_NE(census(engine::screenRectOf(label.gameObject())).bright, 0);
}

// Whatever moves in the scene is drawn every frame: nothing is taken from a kept picture.
TEST_F(UiRenderTest, AMovingSceneIsDrawnEveryFrame) {
  engine::ShapeRenderer& cube = addShape(engine::Primitive::Box, {0, 0, 0}, Color::fromBytes(200, 40, 40));
  makeText(makeCanvas(), {40, 100}, {240, 60}, "走");
  options.beforeFrame = [&cube](engine::World&, int frame) {
    cube.transform().setPosition({-1.0f + 0.1f * static_cast<float>(frame), 0, 0});
  };
  RUN_OR_SKIP(12);
  EXPECT_EQ(report.scenesDrawn, 12);
  EXPECT_EQ(report.framesPresented, 12);
  // The cube is where the last frame put it, not where a kept picture had it.
  EXPECT_GT(census({165, 70, 20, 40}).red, 0);
  EXPECT_EQ(census({100, 70, 20, 40}).red, 0);
}
