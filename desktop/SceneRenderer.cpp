/*
 * Draws the world's shapes through instanced GL calls, in two phases. The first reads the world
 * into flat records (shapes, lighting, one view per camera) and writes all of them into a byte
 * signature. The second issues the GL commands from those records, so a caller can compare
 * signatures in between and leave the drawing out. Views still point at the world's cameras, so
 * those must live until the second phase is over. For each camera the shapes are culled, grouped
 * into batches by a sortable key, uploaded as one buffer and drawn one batch per call.
 */
#include "desktop/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <map>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "desktop/GlShader.h"
#include "desktop/Meshes.h"
#include "desktop/TextureCache.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ShapeRenderer.h"

namespace desktop {

namespace {

// Locations 0 to 2 advance per vertex and 3 to 10 per instance; they must match the numbers used
// in build() and pointInstances(). The matrices arrive as columns.
const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aM0;
layout(location = 4) in vec4 aM1;
layout(location = 5) in vec4 aM2;
layout(location = 6) in vec4 aM3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec3 aN0;
layout(location = 9) in vec3 aN1;
layout(location = 10) in vec3 aN2;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  mat4 model = mat4(aM0, aM1, aM2, aM3);
  // Buildings are boxes scaled unevenly, so normals take the inverse transpose, which comes
  // with the instance (per vertex it would be most of the frame's cost on a software rasterizer).
  vNormal = mat3(aN0, aN1, aN2) * aNormal;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * model * vec4(aPos, 1.0);
}
)";

// uLit mixes between plain colour (0) and ambient plus diffuse (1). uLightDir is the way the light
// travels, hence the minus. With ambient 0.4 and light 1.0, a white face at d = 0.5 gets 0.9, and
// one at d = 1 gets 1.4, cut to 1.
const char* kFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform float uUseTex;
uniform float uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
  vec4 c = vColor;
  if (uUseTex > 0.5) c *= texture(uTex, vUv);
  vec3 n = normalize(vNormal);
  float d = max(dot(n, -uLightDir), 0.0);
  vec3 light = mix(vec3(1.0), uAmbient + uLightColor * d, uLit);
  fragColor = vec4(min(c.rgb * light, vec3(1.0)), c.a);
}
)";

// One shape as the vertex shader reads it: 29 floats, 116 bytes, without padding. The layout is
// both the GL stride and part of the signature, so a new field needs an attribute and must not
// bring padding.
struct Instance {
  float model[16];
  float color[4];
  float normal[9];
};

// The radius of each primitive's bounding sphere around its origin, at unit scale.
constexpr float kPrimitiveRadius[engine::kPrimitiveCount] = {0.867f, 0.5f, 1.0f, 1.119f, 7.072f, 0.708f};

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  std::size_t triangles = 0;
};

// Appends the bytes of plain values (no padding inside) to a frame's signature.
template <class T>
void put(FrameSignature& signature, const T& value) {
  // Padding bytes have no defined value, so a type with padding could make two equal frames
  // compare as different.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
  signature.insert(signature.end(), bytes, bytes + sizeof value);
}

// Batches sort opaque before transparent, then by primitive and material.
std::uint64_t batchKey(bool transparent, engine::Primitive p, GLuint tex, bool lit) {
  // Bit 63 is transparency, the primitive starts at bit 40, the texture name fills bits 1 to 32
  // and bit 0 is lit. Opaque primitive 2 with texture 5, lit, gives (2 << 40) | 11. drawCamera()
  // unpacks the same layout, so both must change together.
  return (static_cast<std::uint64_t>(transparent) << 63) | (static_cast<std::uint64_t>(p) << 40) |
         (static_cast<std::uint64_t>(tex) << 1) | static_cast<std::uint64_t>(lit);
}

}  // namespace

struct SceneRenderer::Impl {
  TextureCache& textures;
  GlProgram program;
  std::string error;
  std::array<GpuMesh, engine::kPrimitiveCount> meshes{};
  GLuint instanceBuffer = 0;
  // Counted in instances, not bytes.
  std::size_t instanceCapacity = 0;
  int uViewProj = -1, uTex = -1, uUseTex = -1, uLit = -1, uLightDir = -1, uLightColor = -1, uAmbient = -1;

  // One enabled shape copied out of the world, so that drawing needs no second look at its
  // renderer.
  struct Drawn {
    engine::Primitive primitive;
    GLuint texture;
    bool lit;
    bool transparent;
    int layer;
    glm::vec3 centre;  // bounding sphere in world space, for culling
    float radius;
    Instance instance;
  };
  std::vector<Drawn> drawn;
  // The frame being prepared: each camera with its matrix, the light, what they describe.
  struct View {
    // Borrowed from the world; drawCamera() reads its clear mode, background and layers.
    const engine::Camera* camera;
    glm::mat4 viewProj;
    // x, y, width and height in pixels.
    glm::vec4 rect;
  };
  std::vector<View> views;
  // These defaults light the scene when the world has no active light.
  struct Lighting {
    glm::vec3 dir{0.3f, -1.0f, 0.5f};
    glm::vec3 colour{1.0f};
    glm::vec3 ambient{0.4f};
  } lighting;
  glm::ivec2 screen{0};
  FrameSignature signature;
  std::vector<engine::ShapeRenderer*> shapes;  // the frame's lookup, kept from frame to frame
  // Keys stay from camera to camera and frame to frame, so a list may be empty. The map's
  // ascending order is the draw order.
  std::map<std::uint64_t, std::vector<Instance>> batches;
  std::vector<Instance> upload;

  explicit Impl(TextureCache& t) : textures(t) {}
  // Needs the GL context to be current. GL ignores the name 0, so this also works when build()
  // stopped early.
  ~Impl() {
    for (auto& m : meshes) {
      glDeleteVertexArrays(1, &m.vao);
      glDeleteBuffers(1, &m.vbo);
      glDeleteBuffers(1, &m.ibo);
    }
    glDeleteBuffers(1, &instanceBuffer);
  }

  // On a shader failure no buffers are made and the program stays false, which drawPrepared()
  // checks before drawing any camera.
  void build(bool gles) {
    program = GlProgram(gles, kVertex, kFragment, error);
    if (!program) return;
    uViewProj = program.uniform("uViewProj");
    uTex = program.uniform("uTex");
    uUseTex = program.uniform("uUseTex");
    uLit = program.uniform("uLit");
    uLightDir = program.uniform("uLightDir");
    uLightColor = program.uniform("uLightColor");
    uAmbient = program.uniform("uAmbient");
    glGenBuffers(1, &instanceBuffer);
    for (int p = 0; p < engine::kPrimitiveCount; ++p) {
      const MeshData data = buildPrimitive(static_cast<engine::Primitive>(p));
      GpuMesh& m = meshes[p];
      glGenVertexArrays(1, &m.vao);
      glBindVertexArray(m.vao);
      glGenBuffers(1, &m.vbo);
      glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                   data.vertices.data(), GL_STATIC_DRAW);
      glGenBuffers(1, &m.ibo);
      // The index buffer binding is stored in the bound VAO, so it has to be made while m.vao is
      // bound.
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                   data.indices.data(), GL_STATIC_DRAW);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
      // An attribute pointer remembers the buffer bound at the time of the call: the three above
      // keep the mesh's vertices, those that follow take the shared instance buffer.
      glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
      for (GLuint a = 3; a <= 10; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
      }
      pointInstances(0);
      m.indexCount = static_cast<GLsizei>(data.indices.size());
      m.triangles = data.triangleCount();
    }
    glBindVertexArray(0);
  }

  // Points the instance attributes of the bound VAO at instance `first` of the buffer.
  void pointInstances(std::size_t first) {
    // The draw call used here takes no first instance, so the pointers are moved instead. For
    // first = 10 the base is 1160 bytes; the third model column then starts at 1160 + 32 = 1192
    // and the colour at 1160 + 64 = 1224.
    const std::size_t base = first * sizeof(Instance);
    for (GLuint c = 0; c < 4; ++c)
      glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<void*>(base + offsetof(Instance, model) + c * 4 * sizeof(float)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(base + offsetof(Instance, color)));
    for (GLuint c = 0; c < 3; ++c)
      glVertexAttribPointer(8 + c, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<void*>(base + offsetof(Instance, normal) + c * 3 * sizeof(float)));
  }

  // Gathers the shapes for all cameras at once; layers and culling differ by camera and wait for
  // drawCamera().
  void collect(const engine::World& world) {
    drawn.clear();
    world.findObjectsOfType(shapes);
    for (engine::ShapeRenderer* r : shapes) {
      if (!r->enabled()) continue;
      Drawn d{};
      d.primitive = r->primitive;
      d.texture = textures.get(r->texture);
      d.lit = r->lit;
      d.transparent = r->color.a < 0.999f;
      d.layer = r->gameObject().layer();
      const glm::mat4 m = r->transform().localToWorldMatrix();
      d.centre = glm::vec3(m[3]);
      // The longest axis scales the sphere: a shape scaled 2, 10, 3 with a unit radius of 0.5 gets
      // radius 5.
      const float scale = std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
      d.radius = kPrimitiveRadius[static_cast<int>(r->primitive)] * scale;
      std::memcpy(d.instance.model, glm::value_ptr(m), sizeof d.instance.model);
      // For a scale of 2, 1, 1 this scales normals by 0.5, 1, 1, which keeps them perpendicular to
      // the stretched faces. The fragment shader restores their length.
      const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
      std::memcpy(d.instance.normal, glm::value_ptr(n), sizeof d.instance.normal);
      d.instance.color[0] = r->color.r;
      d.instance.color[1] = r->color.g;
      d.instance.color[2] = r->color.b;
      d.instance.color[3] = r->color.a;
      drawn.push_back(d);
    }
  }

  void prepare(const engine::World& world, glm::ivec2 size) {
    screen = size;
    collect(world);
    // Starts from the defaults so that a light gone since the last frame leaves nothing behind.
    lighting = Lighting{};
    if (const engine::Light* light = engine::Light::active(world)) {
      lighting.dir = light->transform().forward();
      lighting.colour = glm::vec3(light->color.r, light->color.g, light->color.b) * light->intensity;
      lighting.ambient = {light->ambient.r, light->ambient.g, light->ambient.b};
    }
    // The shader's dot product is a cosine only for a unit direction.
    lighting.dir = glm::normalize(lighting.dir);
    views.clear();
    for (const engine::Camera* cam : engine::Camera::drawOrder(world)) {
      const glm::vec4 rect = cam->pixelRect(screen);
      if (rect.z < 1.0f || rect.w < 1.0f) continue;
      views.push_back({cam, cam->projectionMatrix(cam->aspect(screen)) * cam->viewMatrix(), rect});
    }
    // Has to come last, since it writes down what the steps above filled in.
    describe();
  }

  // Everything the picture depends on, field by field.
  void describe() {
    signature.clear();
    put(signature, screen);
    // A texture's name alone does not tell whether its pixels changed.
    put(signature, textures.uploads());
    put(signature, lighting.dir);
    put(signature, lighting.colour);
    put(signature, lighting.ambient);
    // The counts keep the bytes of one list from being read as part of the next.
    put(signature, views.size());
    for (const View& v : views) {
      put(signature, v.viewProj);
      put(signature, v.rect);
      put(signature, v.camera->clearMode);
      put(signature, v.camera->backgroundColor.r);
      put(signature, v.camera->backgroundColor.g);
      put(signature, v.camera->backgroundColor.b);
      put(signature, v.camera->drawnLayers);
    }
    put(signature, drawn.size());
    // The centre and radius are left out because they follow from the primitive and the model
    // matrix.
    for (const Drawn& d : drawn) {
      put(signature, d.primitive);
      put(signature, d.texture);
      put(signature, d.lit);
      put(signature, d.transparent);
      put(signature, d.layer);
      put(signature, d.instance);
    }
  }

  void drawCamera(const View& view, RenderStats& stats) {
    const engine::Camera& cam = *view.camera;
    const glm::vec4 rect = view.rect;
    ++stats.cameras;
    glViewport(static_cast<GLint>(rect.x), static_cast<GLint>(rect.y), static_cast<GLsizei>(rect.z), static_cast<GLsizei>(rect.w));
    // glClear ignores the viewport but obeys the scissor, so this confines the clears below to the
    // camera's own rectangle.
    glScissor(static_cast<GLint>(rect.x), static_cast<GLint>(rect.y), static_cast<GLsizei>(rect.z), static_cast<GLsizei>(rect.w));
    glDepthMask(GL_TRUE);
    if (cam.clearMode == engine::ClearMode::SolidColor) {
      const engine::Color& c = cam.backgroundColor;
      glClearColor(c.r, c.g, c.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam.clearMode == engine::ClearMode::DepthOnly) {
      glClear(GL_DEPTH_BUFFER_BIT);
    }

    const glm::mat4& viewProj = view.viewProj;
    // Frustum planes from the rows of the clip matrix; a shape whose bounding sphere lies wholly
    // outside one of them is not sent (the rasterizer would only clip it away).
    glm::vec4 planes[6];
    // A point is inside when -w <= x <= w, and likewise for y and z, so w + row and w - row are
    // both positive there. GLM indexes by column first, so a row is picked across the four
    // columns.
    for (int i = 0; i < 3; ++i) {
      const glm::vec4 row{viewProj[0][i], viewProj[1][i], viewProj[2][i], viewProj[3][i]};
      const glm::vec4 w{viewProj[0][3], viewProj[1][3], viewProj[2][3], viewProj[3][3]};
      planes[i * 2] = w + row;
      planes[i * 2 + 1] = w - row;
    }
    // With a unit normal the plane equation gives a distance in world units, comparable to a
    // radius. A centre 3 units outside is dropped with radius 2 (-3 < -2) and kept with radius 4.
    for (glm::vec4& p : planes) p /= std::max(glm::length(glm::vec3(p)), 1e-12f);
    auto visible = [&planes](const Drawn& d) {
      for (const glm::vec4& p : planes)
        if (glm::dot(glm::vec3(p), d.centre) + p.w < -d.radius) return false;
      return true;
    };

    // Emptying the lists rather than the map keeps their memory for the next camera.
    for (auto& [key, list] : batches) list.clear();
    for (const Drawn& d : drawn) {
      if (!(static_cast<unsigned>(cam.drawnLayers) & (1u << d.layer))) continue;
      if (!visible(d)) continue;
      batches[batchKey(d.transparent, d.primitive, d.texture, d.lit)].push_back(d.instance);
    }
    upload.clear();
    // The draw loop below walks the map in this same order and finds each batch by counting, so
    // the two loops must stay in step.
    for (auto& [key, list] : batches) upload.insert(upload.end(), list.begin(), list.end());
    if (upload.empty()) return;

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const std::size_t bytes = upload.size() * sizeof(Instance);
    if (upload.size() > instanceCapacity) {
      // Doubling leaves room to grow: 100 instances reserve 200, and a later 150 need no larger
      // buffer.
      instanceCapacity = upload.size() * 2;
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
    } else {
      // Orphan the old storage so the driver need not wait for the last camera's draws.
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), upload.data());

    glUseProgram(program.id());
    glUniformMatrix4fv(uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    const Lighting& l = lighting;
    glUniform3f(uLightDir, l.dir.x, l.dir.y, l.dir.z);
    glUniform3f(uLightColor, l.colour.x, l.colour.y, l.colour.z);
    glUniform3f(uAmbient, l.ambient.x, l.ambient.y, l.ambient.z);
    glUniform1i(uTex, 0);
    glActiveTexture(GL_TEXTURE0);

    // Index of the batch's first instance in the upload: batches of 3 and 5 start at 0 and 3.
    std::size_t first = 0;
    bool blending = false;
    for (auto& [key, list] : batches) {
      if (list.empty()) continue;
      const bool transparent = (key >> 63) != 0;
      const auto primitive = static_cast<engine::Primitive>((key >> 40) & 0xff);
      const auto tex = static_cast<GLuint>((key >> 1) & 0xffffffffu);
      const bool lit = (key & 1) != 0;
      // Transparent keys sort last, so blending is switched on once and stays on for the rest.
      // Without depth writes transparent shapes do not hide one another, while the depth test
      // still hides them behind opaque ones.
      if (transparent && !blending) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        blending = true;
      }
      const GpuMesh& mesh = meshes[static_cast<int>(primitive)];
      glBindVertexArray(mesh.vao);
      // This binding is not part of the VAO, and pointInstances() takes whichever buffer is bound.
      glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
      pointInstances(first);
      glBindTexture(GL_TEXTURE_2D, tex);
      // Texture 0 stands for none: the shader then uses the instance colour alone.
      glUniform1f(uUseTex, tex ? 1.0f : 0.0f);
      glUniform1f(uLit, lit ? 1.0f : 0.0f);
      glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(list.size()));
      ++stats.drawCalls;
      stats.triangles += mesh.triangles * list.size();
      stats.meshes += list.size();
      first += list.size();
    }
    if (blending) {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
    glBindVertexArray(0);
  }
};

// Needs a current GL context. A failed build does not throw; check error().
SceneRenderer::SceneRenderer(bool gles, TextureCache& textures) : impl_(std::make_unique<Impl>(textures)) {
  impl_->build(gles);
}

// Defined here because destroying the unique_ptr needs the complete Impl.
SceneRenderer::~SceneRenderer() = default;

const std::string& SceneRenderer::error() const { return impl_->error; }

RenderStats SceneRenderer::draw(const engine::World& world, glm::ivec2 screen) {
  const auto t0 = std::chrono::steady_clock::now();
  impl_->prepare(world, screen);
  RenderStats stats = drawPrepared();
  // Replaces the time drawPrepared() measured, so that preparing is counted too.
  stats.cpuMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  return stats;
}

void SceneRenderer::prepare(const engine::World& world, glm::ivec2 screen) { impl_->prepare(world, screen); }

// The next prepare() overwrites this, so copy it to compare frames.
const FrameSignature& SceneRenderer::signature() const { return impl_->signature; }

// Draws what the last prepare() recorded. The time covers the CPU's work of submitting, not the
// GPU's.
RenderStats SceneRenderer::drawPrepared() {
  const auto t0 = std::chrono::steady_clock::now();
  const glm::ivec2 screen = impl_->screen;
  RenderStats stats;
  glViewport(0, 0, screen.x, screen.y);
  // The first clear covers the whole window, so areas that no camera draws are black. It needs the
  // scissor off and depth writes on.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (impl_->program) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glEnable(GL_SCISSOR_TEST);
    for (const Impl::View& view : impl_->views) impl_->drawCamera(view, stats);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Each camera set its own viewport; what is drawn next gets the full screen again.
    glViewport(0, 0, screen.x, screen.y);
  }
  stats.cpuMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  return stats;
}

}  // namespace desktop
