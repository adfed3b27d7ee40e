/*
 * Renders small worlds in a real window and judges the result by sampled pixels and by frame
 * counters. A test first places cameras, shapes and any options, then RUN_OR_SKIP draws the frames
 * and leaves the picture in shot and the numbers in report. Expected positions come from the
 * camera's own worldToScreenPoint or pixelRect, so projection and drawing are checked against each
 * other. The scene must be complete before the run, and shot and report hold nothing to judge
 * until after it.
 */
#include "DesktopFixture.h"

#include "engine/render/Light.h"

using namespace desktop_test;
using engine::Color;
using engine::Primitive;

namespace {

class SceneRenderTest : public DesktopFixture {};

// Background for the main cameras: a pixel of this colour means that no shape was drawn there, so
// no shape uses it.
const Color kSky = Color::fromBytes(0x20, 0x30, 0x40);

TEST_F(SceneRenderTest, EachBoxShowsItsColourAtItsProjectedPosition) {
  engine::Camera& cam = addCamera({0, 3, -12}, {12, 0, 0}, kSky);
  struct Box {
    glm::vec3 at;
    Color color;
  };
  const Box boxes[] = {
      {{-4, 0, 0}, Color::fromBytes(220, 30, 30)},
      {{0, 0, 0}, Color::fromBytes(30, 200, 40)},
      {{4, 0, 0}, Color::fromBytes(40, 60, 230)},
      {{0, 3, 6}, Color::fromBytes(230, 220, 40)},  // further back and higher
  };
  for (const Box& b : boxes) addShape(Primitive::Box, b.at, b.color, false, glm::vec3(1.5f));
  RUN_OR_SKIP();
  // The camera projects in screen pixels and the samples come from the picture. Were the two sizes
  // different, the positions below would point at the wrong pixels.
  ASSERT_EQ(world.app().screenSize(), glm::ivec2(shot.width, shot.height));
  for (const Box& b : boxes) {
    const glm::vec3 s = cam.worldToScreenPoint(b.at);
    EXPECT_TRUE(colourNear(pixelAt(s), b.color)) << "box at " << b.at.x << "," << b.at.y << "," << b.at.z;
  }
  // Between the boxes the sky shows.
  EXPECT_TRUE(colourNear(pixelAt(cam.worldToScreenPoint({-2, 0, 0})), kSky));
  EXPECT_TRUE(colourNear(pixelAt({2, static_cast<float>(shot.height - 3)}), kSky));
}

TEST_F(SceneRenderTest, LightBrightensTheFacesTurnedToIt) {
  engine::Camera& cam = addCamera({0, 0, -6}, {0, 0, 0}, kSky);
  engine::GameObject& sun = world.createObject("sun");
  auto& light = sun.addComponent<engine::Light>();
  light.color = Color{1, 1, 1, 1};
  light.ambient = Color{0.2f, 0.2f, 0.2f, 1};
  sun.transform().setEulerAngles({0, 0, 0});  // shining along +z, onto the faces the camera sees
  addShape(Primitive::Box, {-1.5f, 0, 0}, Color{0.5f, 0.5f, 0.5f, 1}, true);
  addShape(Primitive::Box, {1.5f, 0, 0}, Color{0.5f, 0.5f, 0.5f, 1}, false);
  RUN_OR_SKIP();
  // The boxes are one unit wide and centred on z = 0, so z = -0.5 is the middle of the face
  // towards the camera. The expected greys are about 153 and 128 of 255, too far apart for the
  // tolerances of 6 and 3 to mix them up.
  const std::uint8_t* lit = pixelAt(cam.worldToScreenPoint({-1.5f, 0, -0.5f}));
  const std::uint8_t* flat = pixelAt(cam.worldToScreenPoint({1.5f, 0, -0.5f}));
  // Facing the light: 0.5 x (ambient 0.2 + 1.0) = 0.6; unlit keeps 0.5.
  EXPECT_TRUE(colourNear(lit, Color{0.6f, 0.6f, 0.6f, 1}, 6));
  EXPECT_TRUE(colourNear(flat, Color{0.5f, 0.5f, 0.5f, 1}, 3));
}

TEST_F(SceneRenderTest, MapCameraDrawsIntoItsRectangleOverTheMainView) {
  const Color red = Color::fromBytes(200, 20, 20);
  const Color mapBackground = Color::fromBytes(250, 240, 30);
  addCamera({0, 0, -10}, {0, 0, 0}, kSky);
  engine::Camera& map = addCamera({20, 50, 0}, {90, 0, 0}, mapBackground);
  map.setOrthographic(true);
  // The rectangle's height spans 20 world units, so the 4-unit box fills a fifth of it and leaves
  // the corners to the map's background.
  map.viewHalfHeight = 10.0f;
  map.depth = 1.0f;
  // Reaches the right and top edges of the screen (0.7 + 0.3 and 0.6 + 0.4 are both 1), which is
  // why the main view is sampled only to its left and below it.
  map.viewportRect = {0.7f, 0.6f, 0.3f, 0.4f};
  // Seen only by the map: below it, far off to the side of the main camera's view.
  addShape(Primitive::Box, {20, 0, 0}, red, false, glm::vec3(4.0f));
  RUN_OR_SKIP();
  const glm::vec4 r = map.pixelRect();
  EXPECT_TRUE(colourNear(pixelAt({r.x + r.z * 0.5f, r.y + r.w * 0.5f}), red));
  EXPECT_TRUE(colourNear(pixelAt({r.x + 3, r.y + 3}), mapBackground));
  EXPECT_TRUE(colourNear(pixelAt({r.x - 3, r.y + r.w * 0.5f}), kSky));
  EXPECT_TRUE(colourNear(pixelAt({r.x + r.z * 0.5f, r.y - 3}), kSky));
  // The box's projection through the map camera lands where it was drawn.
  const glm::vec3 s = map.worldToScreenPoint({21.5f, 2, 1.5f});
  EXPECT_TRUE(colourNear(pixelAt(s), red));
}

TEST_F(SceneRenderTest, DisabledCameraAndRendererAreNotDrawn) {
  const Color green = Color::fromBytes(20, 200, 20);
  engine::Camera& cam = addCamera({0, 0, -5}, {0, 0, 0}, kSky);
  // Same view as the first camera but with a green background and a higher depth: if it still
  // drew, the sky sample below would turn green.
  engine::Camera& off = addCamera({0, 0, -5}, {0, 0, 0}, green);
  off.depth = 2.0f;
  off.setEnabled(false);
  auto& hidden = addShape(Primitive::Sphere, {0, 0, 0}, green);
  hidden.setEnabled(false);
  // Stays enabled, to show that the frame was drawn at all and that the sky at the origin is not
  // just an empty picture.
  addShape(Primitive::Cylinder, {2, 0, 0}, green);
  RUN_OR_SKIP();
  EXPECT_TRUE(colourNear(pixelAt(cam.worldToScreenPoint({0, 0, 0})), kSky));
  EXPECT_TRUE(colourNear(pixelAt(cam.worldToScreenPoint({2, 0, 0})), green));
}

TEST_F(SceneRenderTest, ShapesBatchIntoOneDrawCallPerPrimitiveAndMaterial) {
  addCamera({0, 10, -30}, {20, 0, 0}, kSky);
  for (int i = 0; i < 40; ++i) {
    // Each box has its own red value, up to 39 * 6 = 234, so the single call also shows that a
    // difference in colour does not split a batch.
    addShape(Primitive::Box, {i - 20.0f, 0, 0}, Color::fromBytes(static_cast<std::uint8_t>(i * 6), 80, 80), true);
    addShape(Primitive::Capsule, {i - 20.0f, 0, 3}, Color{0.2f, 0.4f, 0.9f, 1}, true);
  }
  addShape(Primitive::Box, {0, 3, 0}, Color{1, 1, 1, 1}, false);  // another material
  RUN_OR_SKIP();
  // One call each for the lit boxes, the lit capsules and the unlit box; the meshes are 40 + 40 +
  // 1.
  EXPECT_EQ(report.lastFrame.drawCalls, 3u);
  EXPECT_EQ(report.lastFrame.meshes, 81u);
  EXPECT_GT(report.lastFrame.triangles, 40u * 12u);
}

TEST_F(SceneRenderTest, ShapesOutsideTheViewAreNotSent) {
  const Color wall = Color::fromBytes(200, 120, 40);
  engine::Camera& cam = addCamera({0, 0, -10}, {0, 0, 0}, kSky);
  addShape(Primitive::Box, {0, 0, 0}, wall);
  addShape(Primitive::Sphere, {0, 0, -20}, wall);   // behind the camera
  addShape(Primitive::Box, {80, 0, 0}, wall);       // far to the right
  // Its centre is off the screen, but it is long enough to reach into the picture.
  addShape(Primitive::Box, {-12, 0, 0}, wall, false, {12, 1, 1});
  RUN_OR_SKIP();
  // Only the box at the origin and the long one count. The long box spans x from -18 to -6, so the
  // sample at -6.5 lies just inside its near end.
  EXPECT_EQ(report.lastFrame.meshes, 2u);
  EXPECT_TRUE(colourNear(pixelAt(cam.worldToScreenPoint({-6.5f, 0, -0.5f})), wall));
}

TEST_F(SceneRenderTest, DebugContextReportsNoGlError) {
  options.debugContext = true;
  addCamera({0, 0, -5}, {0, 0, 0}, kSky);
  engine::Camera& map = addCamera({0, 20, 0}, {90, 0, 0}, kSky);
  map.setOrthographic(true);
  map.depth = 1;
  map.viewportRect = {0, 0, 0.25f, 0.25f};
  // Mixes lit and unlit shapes by even and odd index and makes one half transparent, so that the
  // error check covers several drawing paths in one run.
  for (int p = 0; p < engine::kPrimitiveCount; ++p)
    addShape(static_cast<Primitive>(p), {p - 3.0f, 0, 0}, Color{0.8f, 0.5f, 0.2f, p == 2 ? 0.5f : 1.0f}, p % 2 == 0);
  auto tex = std::make_shared<engine::Texture>(2, 2, std::vector<std::uint8_t>(16, 200));
  addShape(Primitive::Quad, {0, 2, 0}, Color{1, 1, 1, 1}).texture = tex;
  RUN_OR_SKIP(3);
  EXPECT_EQ(report.glErrors, 0u);
  for (const auto& line : capture->lines())
    EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace
