/*
 * Turns a world's UI draw list into one array of coloured, textured triangles and draws it in as
 * few calls as the textures allow. prepare collects the vertices and batches, retrying with an
 * emptied or bigger atlas when pictures do not fit, and then writes the signature; drawPrepared
 * only uploads and draws that result, so prepare must come first. Images and texts share the atlas
 * texture where they can, and clipping is done on the vertices here rather than by the GL, so a
 * change of clip does not break a batch.
 */
#include "desktop/UiRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <glm/geometric.hpp>

#include "desktop/FontLibrary.h"
#include "desktop/GlShader.h"
#include "desktop/TextureCache.h"
#include "desktop/UiAtlas.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace desktop {

namespace {

// Positions arrive in pixels from the lower-left corner and become clip space: on a screen 1920
// wide, x = 0 gives -1, 960 gives 0 and 1920 gives 1.
const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One formula serves all graphics: plain colour samples the atlas's white patch, so the vertex
// colour remains, and text uses white vertices, so the picture's own colours remain.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

// Sent to the GL as it lies in memory and copied bytewise into the signature. Four floats and four
// bytes make 20 bytes without padding; padding would put undefined bytes into the comparison.
struct UiVertex {
  float x, y, u, v;
  std::uint8_t rgba[4];
};

// Sprite textures up to this size go into the atlas; bigger ones keep their own texture.
constexpr int kAtlasSpriteLimit = 512;

// Colour channel from 0..1 to 0..255, rounded: 0.5 gives 127.5 and so 128. Values outside the
// range are clamped before the cast.
std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Maps a point of an element's own rect to the screen through its resolved corners.
struct ElementFrame {
  engine::Rect rect;
  glm::vec2 origin, xAxis, yAxis;  // lower-left corner and the edges (pixels) per rect unit
  glm::vec2 map(glm::vec2 local) const {
    return origin + (local.x - rect.x) * xAxis + (local.y - rect.y) * yAxis;
  }
  // Fills `f` from the element's corners: 0 is the lower left, 1 the upper left, 3 the lower
  // right. A rect 200 wide that spans 300 pixels gets an xAxis of length 1.5. Rotation and scale
  // are contained in the axes. An empty rect returns false, which also keeps the divisions below
  // from dividing by zero.
  static bool of(const engine::RectTransform& rt, ElementFrame& f) {
    f.rect = rt.rect();
    if (f.rect.width <= 0.0f || f.rect.height <= 0.0f) return false;
    const auto c = rt.worldCorners();
    f.origin = glm::vec2(c[0]);
    f.xAxis = (glm::vec2(c[3]) - glm::vec2(c[0])) / f.rect.width;
    f.yAxis = (glm::vec2(c[1]) - glm::vec2(c[0])) / f.rect.height;
    return true;
  }
};

// The point at fraction t from a to b. Colour differences are taken as signed ints, so fading
// downwards works: 200 to 100 at t = 0.25 gives 175.
UiVertex lerp(const UiVertex& a, const UiVertex& b, float t) {
  UiVertex v{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t, {}};
  for (int i = 0; i < 4; ++i) v.rgba[i] = static_cast<std::uint8_t>(std::lround(a.rgba[i] + (b.rgba[i] - a.rgba[i]) * t));
  return v;
}

// Sutherland-Hodgman against the four sides of a screen rectangle; uv and colour follow.
std::vector<UiVertex> clipPolygon(std::vector<UiVertex> poly, const engine::Rect& r) {
  const float lo[2] = {r.x, r.y};
  const float hi[2] = {r.x + r.width, r.y + r.height};
  // Sides 0 to 3 are left, right, bottom and top. Each pass clips what the previous one left, and
  // a polygon wholly outside one side ends the loop empty.
  for (int side = 0; side < 4 && !poly.empty(); ++side) {
    const int axis = side / 2;
    const bool keepAbove = side % 2 == 0;
    const float edge = keepAbove ? lo[axis] : hi[axis];
    auto coord = [axis](const UiVertex& v) { return axis == 0 ? v.x : v.y; };
    auto inside = [&](const UiVertex& v) { return keepAbove ? coord(v) >= edge : coord(v) <= edge; };
    std::vector<UiVertex> out;
    for (std::size_t i = 0; i < poly.size(); ++i) {
      const UiVertex& a = poly[i];
      const UiVertex& b = poly[(i + 1) % poly.size()];
      const bool ina = inside(a), inb = inside(b);
      if (ina) out.push_back(a);
      // An edge that crosses the side adds the crossing point: from x = -10 to 30 against 0, t is
      // 10 / 40 = 0.25. The ends lie on different sides here, so the divisor is not zero.
      if (ina != inb) out.push_back(lerp(a, b, (edge - coord(a)) / (coord(b) - coord(a))));
    }
    poly = std::move(out);
  }
  return poly;
}

}  // namespace

// Holds the GL objects and the result of the last prepare. The texture cache, font library and log
// are references, so they must outlive the renderer.
struct UiRenderer::Impl {
  TextureCache& textures;
  FontLibrary& fonts;
  engine::Log& log;
  GlProgram program;
  UiAtlas atlas;
  GLuint vao = 0, vbo = 0;
  std::size_t vboCapacity = 0;
  int uScreen = -1, uTex = -1;
  bool reportedShaderError = false;

  // A run of consecutive vertices with one texture. Only neighbours in the draw list are merged,
  // since reordering would change which graphic covers which.
  struct Batch {
    GLuint texture;
    std::size_t first, count;
  };
  std::vector<UiVertex> vertices;
  std::vector<Batch> batches;
  std::vector<engine::UiSystem::DrawItem> items;  // the frame's draw list, kept from frame to frame
  glm::ivec2 screen{0};
  FrameSignature signature;
  bool dims = false;

  Impl(bool gles, TextureCache& t, FontLibrary& f, engine::Log& l) : textures(t), fonts(f), log(l) {
    std::string error;
    program = GlProgram(gles, kVertex, kFragment, error);
    if (!program) {
      log.error("UI renderer: " + error);
      // Without a program no buffers are made: vao and vbo stay 0, which the GL ignores on
      // deletion, and prepare and drawPrepared skip their work.
      return;
    }
    uScreen = program.uniform("uScreen");
    uTex = program.uniform("uTex");
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    // Normalized, so the shader sees bytes 0..255 as 0..1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, rgba)));
    glBindVertexArray(0);
  }
  ~Impl() {
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
  }

  std::optional<engine::Rect> clip;  // of the graphic being drawn

  // A convex polygon (or a fan around its first point), clipped to `clip`, as triangles.
  void emit(GLuint texture, std::vector<UiVertex> poly) {
    // Clipping may leave nothing; the size test that follows keeps such a polygon from opening an
    // empty batch.
    if (clip) poly = clipPolygon(std::move(poly), *clip);
    if (poly.size() < 3) return;
    if (batches.empty() || batches.back().texture != texture) batches.push_back({texture, vertices.size(), 0});
    // Four points give the triangles (0, 1, 2) and (0, 2, 3), six vertices in all.
    for (std::size_t i = 1; i + 1 < poly.size(); ++i) {
      vertices.insert(vertices.end(), {poly[0], poly[i], poly[i + 1]});
      batches.back().count += 3;
    }
  }

  // Where a sprite's texture lives: the atlas (uv remapped into it) or its own GL texture.
  bool spriteTexture(const engine::Sprite& sprite, GLuint& tex, glm::vec2& uvOffset, glm::vec2& uvScale, bool& flipV) {
    const auto& t = sprite.texture();
    flipV = false;
    uvOffset = glm::vec2(0.0f);
    uvScale = glm::vec2(1.0f);
    if (!t || t->width() <= 0 || t->height() <= 0) return false;
    if (t->width() <= kAtlasSpriteLimit && t->height() <= kAtlasSpriteLimit &&
        t->rgba().size() >= static_cast<std::size_t>(t->width()) * t->height() * 4) {
      // The revision is part of the key, so a changed picture is added as a new region; the old
      // one keeps its space until the atlas is reset.
      char key[64];
      std::snprintf(key, sizeof key, "tex:%p:%llu", static_cast<const void*>(t.get()),
                    static_cast<unsigned long long>(t->revision()));
      const UiAtlas::Region* r = atlas.find(key);
      if (!r) r = atlas.add(key, t->width(), t->height(), t->rgba().data());
      if (r) {
        tex = atlas.texture();
        uvOffset = r->uvMin;
        uvScale = r->uvMax - r->uvMin;
        return true;
      }
      // A full atlas is not answered with a separate texture: prepare sees the full flag and
      // collects the frame again, so an upload here would be wasted.
      if (atlas.full()) return false;
    }
    tex = textures.get(t);
    flipV = true;  // the texture cache stores rows bottom-up
    return tex != 0;
  }

  void drawImage(const engine::Image& image, const ElementFrame& frame) {
    const engine::Rect d = image.drawRect();
    std::vector<glm::vec2> shape;
    if (image.type() == engine::Image::Type::Filled) shape = image.fillShape();
    else shape = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    if (shape.size() < 3) return;
    GLuint tex = atlas.texture();
    glm::vec2 uvMin = atlas.whiteUv(), uvMax = atlas.whiteUv();
    glm::vec2 off{0.0f}, scale{1.0f};
    bool flipV = false;
    bool textured = false;
    if (const auto& sprite = image.sprite()) {
      textured = spriteTexture(*sprite, tex, off, scale, flipV);
      // This pass will be repeated with more room, so the image is left out. With room in the
      // atlas, a sprite without a usable texture is drawn in plain colour instead.
      if (!textured && atlas.full()) return;
      if (textured) {
        uvMin = sprite->uvMin();
        uvMax = sprite->uvMax();
      } else {
        tex = atlas.texture();
      }
    }
    const engine::Color& c = image.color();
    if (!dims && covers(frame, d, c)) dims = true;
    auto vertexAt = [&](glm::vec2 s) {
      const glm::vec2 p = frame.map({d.x + s.x * d.width, d.y + s.y * d.height});
      glm::vec2 uv = atlas.whiteUv();
      if (textured) {
        // Shape t runs up; sprite v runs down the rows from uvMin (top) to uvMax (bottom).
        glm::vec2 st{uvMin.x + s.x * (uvMax.x - uvMin.x), uvMax.y + s.y * (uvMin.y - uvMax.y)};
        // For a whole picture, the shape's bottom edge (s.y = 0) has v = 1 in the atlas's row
        // order and 0 after the flip, which is the bottom row of a cached texture.
        if (flipV) st.y = 1.0f - st.y;
        uv = off + st * scale;
      }
      return UiVertex{p.x, p.y, uv.x, uv.y, {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}};
    };
    std::vector<UiVertex> poly;
    poly.reserve(shape.size());
    for (const glm::vec2& s : shape) poly.push_back(vertexAt(s));
    if (!clip) {
      // Fill shapes are star-shaped around their first point, not always convex: fan them whole.
      emit(tex, std::move(poly));
      return;
    }
    // Clipping wants convex pieces: clip each triangle of the fan on its own.
    for (std::size_t i = 1; i + 1 < poly.size(); ++i) emit(tex, {poly[0], poly[i], poly[i + 1]});
  }

  // A plain rectangle, mostly opaque, over the whole screen and not clipped to less: the
  // layer a dialog puts between itself and the game.
  bool covers(const ElementFrame& frame, const engine::Rect& d, const engine::Color& c) const {
    // A non-zero cross component means the element is rotated or skewed, and then its two opposite
    // corners no longer describe the area it covers.
    if (c.a < 0.5f || frame.xAxis.y != 0.0f || frame.yAxis.x != 0.0f) return false;
    const glm::vec2 a = frame.map({d.x, d.y});
    const glm::vec2 b = frame.map({d.x + d.width, d.y + d.height});
    // Sorted, because a mirrored element can have its lower-left corner to the right of or above
    // the other one.
    const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    if (lo.x > 0.0f || lo.y > 0.0f || hi.x < static_cast<float>(screen.x) || hi.y < static_cast<float>(screen.y))
      return false;
    return !clip || (clip->x <= 0.0f && clip->y <= 0.0f && clip->x + clip->width >= static_cast<float>(screen.x) &&
                     clip->y + clip->height >= static_cast<float>(screen.y));
  }

  // Writes everything that decides the picture as raw bytes, so that two frames can be compared.
  // The upload counters are included because new pixels can arrive under the same texture name
  // with unchanged vertices. A batch's start is left out, since it follows from the counts before
  // it. Must run after the last collect of the frame.
  void describe() {
    signature.clear();
    auto put = [this](const void* p, std::size_t n) {
      const auto* bytes = static_cast<const std::uint8_t*>(p);
      signature.insert(signature.end(), bytes, bytes + n);
    };
    const std::uint64_t uploads[2] = {atlas.uploads(), textures.uploads()};
    put(&screen, sizeof screen);
    put(uploads, sizeof uploads);
    put(vertices.data(), vertices.size() * sizeof(UiVertex));
    for (const Batch& b : batches) {
      put(&b.texture, sizeof b.texture);
      put(&b.count, sizeof b.count);
    }
  }

  // Text is rendered at its final pixel size and cached in the atlas as one picture, colours
  // included. At scale 1.5, font size 20 becomes 30 pixels and a rect 200 wide wraps at 300, so a
  // change of scale can need a new picture.
  void drawText(const engine::Text& text, const ElementFrame& frame) {
    const float scale = glm::length(frame.xAxis);
    if (scale <= 0.0f) return;
    std::vector<TextRun> runs;
    std::string key = "txt:";
    for (const auto& run : text.runs()) {
      if (run.text.empty()) continue;
      runs.push_back({run.text, run.color});
      char colour[24];
      std::snprintf(colour, sizeof colour, "|%02x%02x%02x%02x|", byte(run.color.r), byte(run.color.g),
                    byte(run.color.b), byte(run.color.a));
      key += colour + run.text;
    }
    if (runs.empty()) return;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize() * scale)));
    const int wrap = std::max(1, static_cast<int>(std::lround(frame.rect.width * scale)));
    const float h = text.horizontalAlignment();
    const float v = text.verticalAlignment();
    // Whatever changes the rendered picture belongs in the key. Horizontal alignment does, as it
    // is passed to the font library: 0, 0.5 and 1 become 0, 1 and 2. Vertical alignment only moves
    // the finished picture, so it is left out.
    key += ":" + std::to_string(pixelSize) + ":" + std::to_string(wrap) + ":" + std::to_string(static_cast<int>(h * 2));
    const UiAtlas::Region* r = atlas.find(key);
    if (!r) {
      const TextPicture pic = fonts.render(runs, pixelSize, wrap, h);
      if (pic.width <= 0) return;
      r = atlas.add(key, pic.width, pic.height, pic.rgba.data());
      if (!r) return;
    }
    // Place the picture in the rect by the alignment, pixel for pixel.
    const float pw = static_cast<float>(r->width) / scale, ph = static_cast<float>(r->height) / scale;
    const engine::Rect& rect = frame.rect;
    // The free space is shared out by the alignment. A picture 60 pixels wide at scale 1.5 takes
    // 40 units; centred in a rect 200 wide it starts (200 - 40) * 0.5 = 80 units from the left.
    const glm::vec2 lo{rect.x + (rect.width - pw) * h, rect.y + (rect.height - ph) * v};
    glm::vec2 p0 = frame.map(lo);
    // One offset, taken from the lower-left corner, moves all four corners, so the picture keeps
    // its size.
    const glm::vec2 snap = glm::round(p0) - p0;  // crisp glyphs on an unrotated label
    auto at = [&](glm::vec2 local, glm::vec2 uv) {
      const glm::vec2 p = frame.map(local) + snap;
      return UiVertex{p.x, p.y, uv.x, uv.y, {255, 255, 255, 255}};
    };
    // The lower corners take uvMax.y, because v runs down the picture's rows while the screen's y
    // runs up.
    const UiVertex a = at(lo, {r->uvMin.x, r->uvMax.y});
    const UiVertex b = at({lo.x + pw, lo.y}, {r->uvMax.x, r->uvMax.y});
    const UiVertex c = at({lo.x + pw, lo.y + ph}, {r->uvMax.x, r->uvMin.y});
    const UiVertex d = at({lo.x, lo.y + ph}, {r->uvMin.x, r->uvMin.y});
    emit(atlas.texture(), {a, b, c, d});
  }

  // Rebuilds the vertices and batches from nothing, so prepare can call it again after changing
  // the atlas. Texture coordinates from an earlier pass would point at regions that no longer
  // exist.
  void collect(engine::World& world) {
    vertices.clear();
    batches.clear();
    dims = false;
    // The UI system lays out at the end of every frame; a world without one gets a temporary
    // system so that its canvases still draw in the same order.
    std::optional<engine::UiSystem> temporary;
    engine::UiSystem* ui = world.system<engine::UiSystem>();
    if (!ui) {
      temporary.emplace(world);
      temporary->layout();
      ui = &*temporary;
    }
    ui->drawList(items);
    for (const engine::UiSystem::DrawItem& item : items) {
      auto* rt = item.graphic->rectTransform();
      ElementFrame frame;
      // Elements without a transform or with an empty rect draw nothing.
      if (!rt || !ElementFrame::of(*rt, frame)) continue;
      clip = item.clip;
      if (auto* image = dynamic_cast<engine::Image*>(item.graphic)) drawImage(*image, frame);
      else if (auto* text = dynamic_cast<engine::Text*>(item.graphic)) drawText(*text, frame);
    }
    clip.reset();
  }
};

UiRenderer::UiRenderer(bool gles, TextureCache& textures, FontLibrary& fonts, engine::Log& log)
    : impl_(std::make_unique<Impl>(gles, textures, fonts, log)) {}

// Defined here, where Impl is a complete type, as unique_ptr needs to delete it.
UiRenderer::~UiRenderer() = default;

RenderStats UiRenderer::draw(engine::World& world, glm::ivec2 screen) {
  const auto t0 = std::chrono::steady_clock::now();
  prepare(world, screen);
  RenderStats stats = drawPrepared();
  // Replaces the time of drawPrepared alone with that of both steps.
  stats.cpuMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  return stats;
}

// A full atlas may be holding pictures of earlier frames, so it is first emptied and filled with
// this frame's alone. If that fails too, it doubles from 1024 to 2048, where grow returns false
// and ends the loop. What still does not fit is missing from the frame, and the error is logged.
void UiRenderer::prepare(engine::World& world, glm::ivec2 screen) {
  Impl& m = *impl_;
  m.screen = screen;
  m.vertices.clear();
  m.batches.clear();
  m.dims = false;
  if (m.program) {
    m.collect(world);
    if (m.atlas.full()) {  // start the atlas over with just this frame's pictures
      m.atlas.reset();
      m.collect(world);
      // This frame's pictures alone do not fit: a bigger atlas, up to its largest size.
      while (m.atlas.full() && m.atlas.grow()) m.collect(world);
      if (m.atlas.full()) m.log.error("UI renderer: this frame's texts and sprites do not fit the atlas");
    }
  }
  // Also done without a shader program, so the signature does not keep an earlier frame's content.
  m.describe();
}

const FrameSignature& UiRenderer::signature() const { return impl_->signature; }

bool UiRenderer::dimsTheScreen() const { return impl_->dims; }

// Draws over what the framebuffer already holds, without clearing it. Depth testing is off, so the
// order of the vertices alone decides what lies on top.
RenderStats UiRenderer::drawPrepared() {
  const auto t0 = std::chrono::steady_clock::now();
  RenderStats stats;
  Impl& m = *impl_;
  const glm::ivec2 screen = m.screen;
  if (!m.program) return stats;
  if (!m.vertices.empty()) {
    glViewport(0, 0, screen.x, screen.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque frame stays opaque: half-transparent over 1
    // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(m.program.id());
    glUniform2f(m.uScreen, static_cast<float>(screen.x), static_cast<float>(screen.y));
    glUniform1i(m.uTex, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    const std::size_t bytes = m.vertices.size() * sizeof(UiVertex);
    // Growing to twice the need spares a new size for every small increase: 600 bytes reserve
    // 1200. The buffer is still specified anew each time, so the driver need not wait for a draw
    // that reads the old contents.
    if (bytes > m.vboCapacity) m.vboCapacity = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vboCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), m.vertices.data());
    for (const auto& b : m.batches) {
      glBindTexture(GL_TEXTURE_2D, b.texture);
      glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
      ++stats.drawCalls;
      stats.triangles += b.count / 3;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
  }
  stats.cpuMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  return stats;
}

}  // namespace desktop
