// Internals of the GL renderer shared by its passes: the draw counter, shader programs, GPU
// caches for meshes, textures and glyphs, the frame's collected scene, views and lighting.
#pragma once

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/platform/gl/gl_renderer.h"
#include "engine/render/render.h"
#include "engine/text/text.h"
#include "engine/ui/ui.h"

namespace gw::gl {

// =============================================================================================
// Counting: every draw goes through these, so FrameStats::drawCalls is exact.

FrameStats& Stats();

// Points float vertex attribute `index` (`size` floats) at `offset` bytes into vertices of
// `stride` bytes in the bound array buffer, and enables it.
inline void FloatAttribute(GLuint index, GLint size, size_t stride, size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, GLsizei(stride), reinterpret_cast<const void*>(offset));
}
// Indices are 32-bit; `firstIndex` counts indices into the bound element buffer.
void DrawElements(GLenum mode, GLsizei count, GLsizei instances = 1, size_t firstIndex = 0);
void DrawArrays(GLenum mode, GLint first, GLsizei count);

// =============================================================================================
// GPU time per pass: one GL_TIME_ELAPSED query around each pass, in a ring of frames so the
// results read are a few frames old and ready.

class PassTimer {
 public:
  void Init();
  void Destroy();
  // Collects the frame that is kFrames old into `ms`, then starts recording a new one.
  void BeginFrame(std::array<float, kPassCount>& ms);
  // Around one pass; passes do not nest.
  void Begin(Pass pass);
  void End();

 private:
  static constexpr size_t kFrames = 4;
  struct Timing {
    Pass pass;
    GLuint query;
  };
  bool supported_ = false;
  bool open_ = false;
  size_t frame_ = 0;
  std::array<std::vector<Timing>, kFrames> frames_;
  std::vector<GLuint> spare_;  // queries of collected frames, for reuse
};

// =============================================================================================
// Shader programs. One body per stage serves both dialects; WithPrelude puts the version line
// (and the ES precisions) in front.

struct ShaderSource {
  const char* name;
  const char* vertex;
  const char* fragment;
};
extern const ShaderSource kLitShader;     // meshes and terrain, lit or unlit, with shadows and fog
extern const ShaderSource kShadowShader;  // depth of shadow casters
extern const ShaderSource kSkyShader;     // the sky gradient behind everything
extern const ShaderSource kEffectShader;  // particles and trails, camera-facing
// Images (solid, rounded, sprite, filled) and glyphs; the fragment stage compiles only the parts
// whose names (SPRITE, GLYPHS, ROUNDED, FILLED) are defined in front of it.
extern const ShaderSource kUiShader;

std::string WithPrelude(std::string_view body, Dialect dialect);

class Program {
 public:
  // False with `error` = "shader NAME (stage): log" when a stage does not compile or link.
  bool Build(const ShaderSource& source, Dialect dialect, std::string& error);
  void Destroy();
  void Use() const { glUseProgram(id_); }
  // -1 for a uniform the compiler dropped; setters then do nothing.
  GLint Location(const char* name) const;
  void Set(const char* name, int v) const;
  void Set(const char* name, float v) const;
  void Set(const char* name, Vec2 v) const;
  void Set(const char* name, Vec3 v) const;
  void Set(const char* name, Vec4 v) const;
  void Set(const char* name, const Mat4& m) const;
  void Set(const char* name, const Vec4* values, int count) const;

 private:
  GLuint id_ = 0;
  mutable std::unordered_map<std::string, GLint> locations_;
};

// One source built per set of features: bit i of a set defines names[i] in front of the
// fragment stage, so a program runs only the parts its draws use. A slow GPU pays for every
// instruction of a shader, also on branches no pixel takes. Variants are built on first use.
class ProgramVariants {
 public:
  // Builds the variant with every feature, so a shader error shows at start. `onBuilt` sets
  // what each new program needs once (sampler units).
  bool Init(const ShaderSource& source, Dialect dialect, std::vector<const char*> names,
            std::function<void(const Program&)> onBuilt, std::string& error);
  void Destroy();
  // The program for `features`; one that fails to build (logged once) falls back to the full one.
  const Program& Get(uint32_t features);
  uint32_t all() const { return (1u << names_.size()) - 1; }
  size_t count() const { return programs_.size(); }

 private:
  enum State : uint8_t { kUnbuilt, kBuilt, kFailed };
  bool Build(uint32_t features, std::string& error);
  const ShaderSource* source_ = nullptr;
  Dialect dialect_ = Dialect::Desktop33;
  std::vector<const char*> names_;
  std::function<void(const Program&)> onBuilt_;
  std::vector<Program> programs_;
  std::vector<State> state_;
};

// =============================================================================================
// Meshes: interleaved position, normal, uv with an index buffer, uploaded again when the mesh's
// version moves; a shared stream of per-instance values feeds instanced draws.

enum Attribute : GLuint {
  kPositionAttribute = 0,
  kNormalAttribute = 1,
  kUvAttribute = 2,
  kModelAttribute = 3,  // four columns: 3..6
  kColorAttribute = 7,
  kUvTransformAttribute = 8,
};

// One mesh instance as the lit and shadow shaders read it.
struct Instance {
  Mat4 model{1};
  Color color{1};
  Vec4 uvTransform{0, 0, 1, 1};  // offset xy, scale zw
};

struct GpuMesh {
  GLuint vao = 0;
  GLuint vertices = 0;
  GLuint indices = 0;
  GLsizei indexCount = 0;
  uint64_t version = 0;
  int64_t lastUsed = 0;
  Bounds bounds;
};

class MeshCache {
 public:
  void Init();
  void Destroy();
  // The mesh's buffers; nullptr for a mesh without triangles.
  const GpuMesh* Get(const Mesh& mesh);
  // Uploads the instances of one pass; DrawInstances then draws a range of them.
  void UploadInstances(const std::vector<Instance>& instances);
  void DrawInstances(const GpuMesh& mesh, size_t first, size_t count) const;
  // Frees the buffers of meshes not drawn for a few seconds.
  void EndFrame();
  void Forget();

 private:
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  GLuint instanceBuffer_ = 0;
  size_t instanceCapacity_ = 0;
  int64_t frame_ = 0;
};

// =============================================================================================
// Textures: RGBA8 uploads of the render module's textures, the framebuffers of render targets,
// a white 1x1 and a soft dot for untextured particles.

struct RenderTarget {
  GLuint framebuffer = 0;
  GLuint color = 0;
  GLuint depth = 0;
  int width = 0;
  int height = 0;
};

class TextureCache {
 public:
  void Init();
  void Destroy();
  // The GL texture for `texture` (a render target gives its colour buffer); white for nullptr.
  GLuint Get(const Texture* texture);
  // A render-target texture's framebuffer, (re)allocated at the texture's size.
  const RenderTarget& Target(const Texture& texture);
  GLuint white() const { return white_; }
  GLuint softDot() const { return softDot_; }
  void EndFrame();
  void Forget();

 private:
  struct Entry {
    GLuint id = 0;
    // What the upload was made from: the address alone may be reused by a later texture.
    uint64_t version = 0;
    int width = 0, height = 0;
    const uint8_t* pixels = nullptr;
    Texture::Filter filter = Texture::Filter::Bilinear;
    Texture::Wrap wrap = Texture::Wrap::Repeat;
    int64_t lastUsed = 0;
  };
  struct TargetEntry {
    RenderTarget target;
    int64_t lastUsed = 0;
  };
  void Upload(const Texture& texture, Entry& e);
  std::unordered_map<const Texture*, Entry> textures_;
  std::unordered_map<const Texture*, TargetEntry> targets_;
  GLuint white_ = 0;
  GLuint softDot_ = 0;
  int64_t frame_ = 0;
};

// Sets the sampling of the texture bound to GL_TEXTURE_2D.
void SetSampling(Texture::Filter filter, Texture::Wrap wrap, bool mipmaps);

// =============================================================================================
// The scene of one frame: every mesh to draw (renderers, terrain, one-frame draws) with its
// world bounds, collected once and culled per camera.

struct SceneDraw {
  const GpuMesh* mesh = nullptr;
  Instance instance;
  GLuint texture = 0;
  bool textured = false;  // a texture other than the white one
  BlendMode blend = BlendMode::Opaque;
  bool lit = true;
  bool castShadows = true;
  bool receiveShadows = true;
  bool mirrored = false;  // negative scale: the winding flips
  int layer = 0;
  Vec3 boundsMin{0};
  Vec3 boundsMax{0};
};

void CollectScene(MeshCache& meshes, TextureCache& textures, std::vector<SceneDraw>& out);

// Six planes (inside: dot(plane.xyz, p) + plane.w >= 0) of a view-projection.
struct Frustum {
  std::array<Vec4, 6> planes{};
  static Frustum FromViewProjection(const Mat4& m);
  bool Intersects(Vec3 boxMin, Vec3 boxMax) const;
};

// A camera as the passes need it.
struct View {
  Mat4 view{1};
  Mat4 projection{1};
  Mat4 viewProjection{1};
  Vec3 position{0};
  Vec3 forward{0, 0, 1};
  Vec3 right{1, 0, 0};  // screen right, in the world
  Vec3 up{0, 1, 0};     // screen up, in the world
  uint32_t cullingMask = ~0u;
  Frustum frustum;
  bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }
};
View MakeView(const Camera& camera, float aspect);

constexpr int kMaxPointLights = 4;

struct Lighting {
  Vec3 sunDirection{0, 1, 0};  // toward the sun
  Vec3 sunColor{0};
  bool sunShadows = false;
  Vec3 ambient{0};
  bool fog = false;
  Vec3 fogColor{0};
  float fogStart = 0;
  float fogEnd = 1;
  int pointCount = 0;
  std::array<Vec4, kMaxPointLights> pointPositions{};  // xyz, range
  std::array<Vec4, kMaxPointLights> pointColors{};
  // Filled by the shadow pass.
  bool shadows = false;
  Mat4 shadowMatrix{1};  // world to shadow-map coordinates in [0, 1]
  float shadowNormalOffset = 0;
};
Lighting GatherLighting();

// =============================================================================================
// Passes.

class ShadowPass {
 public:
  bool Init(Dialect dialect, std::string& error);
  void Destroy();
  // Renders the sun's shadow casters around the main camera's view into the shadow map and sets
  // lighting.shadows and its matrix; nothing when there is no camera or no shadowing sun.
  void Render(const std::vector<SceneDraw>& draws, const Camera* mainCamera, int mapSize, Lighting& lighting,
              MeshCache& meshes);
  // The depth texture the lit shader samples (a 1x1 one until shadows first render).
  GLuint map() const { return map_; }

 private:
  Program program_;
  GLuint framebuffer_ = 0;
  GLuint map_ = 0;
  int size_ = 0;
  std::vector<Instance> instances_;
};

class ScenePass {
 public:
  bool Init(Dialect dialect, std::string& error);
  void Destroy();
  // Opaque draws batched by state and mesh into instanced draws, then `afterOpaque` (the sky,
  // which then fills only what nothing covers), then transparent ones back to front
  // (neighbours with equal state and mesh still share a draw).
  void Draw(const std::vector<SceneDraw>& draws, const View& view, const Lighting& lighting, GLuint shadowMap,
            MeshCache& meshes, const std::function<void()>& afterOpaque);

 private:
  // What a batch needs of the lit program's fragment stage.
  enum Feature : uint32_t { kLit = 1, kShadows = 2, kFog = 4, kPoints = 8, kTextured = 16 };
  void DrawBatches(const std::vector<const SceneDraw*>& order, MeshCache& meshes);
  // The variant for a batch, its frame values set on first use in this Draw.
  const Program& Use(uint32_t features);
  ProgramVariants programs_;
  std::vector<uint32_t> setAt_;  // per variant: the Draw that last set its frame values
  uint32_t drawCount_ = 0;
  const View* view_ = nullptr;
  const Lighting* lighting_ = nullptr;
  std::vector<const SceneDraw*> opaque_;
  std::vector<const SceneDraw*> transparent_;
  std::vector<float> depths_;  // by index into the frame's draws
  std::vector<Instance> instances_;
};

class SkyPass {
 public:
  bool Init(Dialect dialect, std::string& error);
  void Destroy();
  // At the far plane, behind what the depth buffer already holds.
  void Draw(const View& view, const Lighting& lighting);

 private:
  Program program_;
  GLuint vao_ = 0;
};

// Particles and trails as camera-facing quads and ribbons, built on the CPU each frame.
class EffectsPass {
 public:
  bool Init(Dialect dialect, std::string& error);
  void Destroy();
  void Draw(const View& view, const Lighting& lighting, TextureCache& textures);

 private:
  struct Vertex {
    Vec3 position;
    Vec2 uv;
    Color color;
  };
  struct Range {
    GLuint texture = 0;
    BlendMode blend = BlendMode::Transparent;
    GLint first = 0;
    GLsizei count = 0;
  };
  void AddParticles(const ParticleSystem& system, const View& view, GLuint texture);
  void AddTrail(const TrailRenderer& trail, const View& view, GLuint texture);
  void Close(GLuint texture, BlendMode blend, size_t start);
  Program program_;
  GLuint vao_ = 0;
  GLuint buffer_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<Range> ranges_;
};

// Glyph coverage of the font service's current font packed into one R8 texture on demand, by
// glyph and pixel size. When it fills up, or the font changes, it starts empty at the next frame
// (glyphs that did not fit are skipped this frame).
class GlyphAtlas {
 public:
  static constexpr int kSize = 1024;
  // Largest em size glyphs are rasterised at: any glyph of the font fits one page at this size.
  // Larger text is drawn from these glyphs stretched.
  static constexpr int kLargestPixels = kSize / 2;
  // The size a glyph drawn at `pixels` is rasterised at.
  static int RasterPixels(int pixels) { return std::clamp(pixels, 1, kLargestPixels); }
  struct Entry {
    Vec2 uvMin{0};  // top-left texel corner
    Vec2 uvMax{0};
    int x0 = 0, y0 = 0;  // top-left corner relative to the pen, y down
    int width = 0, height = 0;
  };
  void Init();
  void Destroy();
  // Starts over when the atlas is full or `fontVersion` (Fonts::version()) is new.
  void BeginFrame(uint64_t fontVersion);
  // nullptr for a glyph without pixels (a space) or one that did not fit. The entry is at
  // RasterPixels(pixels), whatever `pixels` asks for.
  const Entry* Find(const Font& font, int glyphIndex, int pixels);
  // Sends new glyphs to the texture.
  void Upload();
  GLuint texture() const { return texture_; }

 private:
  struct Shelf {
    int y = 0, height = 0, x = 0;
  };
  void Clear();
  GLuint texture_ = 0;
  std::vector<uint8_t> pixels_;
  std::vector<Shelf> shelves_;
  std::unordered_map<uint64_t, std::optional<Entry>> entries_;
  bool dirty_ = false;
  bool full_ = false;
  uint64_t fontVersion_ = 0;
};

class UiPass {
 public:
  bool Init(Dialect dialect, std::string& error);
  void Destroy();
  // Every graphic of Ui::DrawList() in order, then the toast, over the whole framebuffer.
  void Draw(int width, int height, TextureCache& textures);

 private:
  struct Vertex {
    Vec2 position;  // pixels, origin bottom-left
    Vec2 uv;
    Color color;
    Vec2 local;  // 0..1 across the element's rect
    Vec4 shape;  // half width, half height, corner radius (pixels), kind (0 image, 1 glyph)
    Vec4 fill;   // method (0 none, 1 horizontal, 2 vertical, 3 radial), origin, amount, clockwise
  };
  // UI sampling clamps at the edges, whatever the texture's own wrap; render targets have no
  // mipmaps.
  enum Sampling { kMipmapped, kLinear, kPoint, kSamplings };
  // What a batch's quads need of the fragment program; each batch draws with the program built
  // for just that, since fill is what costs most on a slow GPU. A large rect (a background, a
  // dimming layer, a dialog's panel) batches apart, so the text and shapes drawn with it do
  // not make it pay for theirs.
  enum Feature : uint8_t { kSprite = 1, kGlyphs = 2, kRounded = 4, kFilled = 8 };
  struct Batch {
    uint8_t features = 0;
    bool large = false;
    bool opaque = false;  // a large rect of one colour at full alpha: drawn without blending
    GLuint sprite = 0;
    Sampling sampling = kMipmapped;
    std::optional<UiRect> clip;
    GLsizei firstQuad = 0;
    GLsizei quads = 0;
  };
  void AddImage(const UiDrawItem& item, TextureCache& textures);
  void AddText(const UiDrawItem& item);
  void AddToast(int width, int height);
  // Glyph quads of a run laid out at `pixels`, starting at the pen on the baseline.
  void AddRun(const Font& font, const TextRun& run, float pixels, Vec2 pen, Color color,
              const std::optional<UiRect>& clip);
  void AddQuad(const UiRect& rect, Vec2 uvMin, Vec2 uvMax, Color color, Vec4 shape, Vec4 fill, GLuint sprite,
               const std::optional<UiRect>& clip, Sampling sampling = kMipmapped);
  ProgramVariants programs_;
  int width_ = 0, height_ = 0;  // the frame's, for the share a rect covers
  GlyphAtlas atlas_;
  GLuint vao_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  size_t indexQuads_ = 0;
  GLuint white_ = 0;
  std::array<GLuint, kSamplings> samplers_{};
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
};

// The framebuffers a frame draws into. Kept frames are drawn into a single-sample framebuffer
// of the renderer's own (through a multisampled one when anti-aliasing is on) that is copied to
// the window and can be read back; otherwise the frame is drawn straight into the window, or
// multisampled and resolved into it, and cannot be read.
class FrameTargets {
 public:
  void Prepare(int width, int height, int samples, bool keep);
  void Destroy();
  // Where passes draw the screen's cameras and the UI.
  void BindDraw() const;
  // Resolves and copies the frame to framebuffer 0 where it was drawn elsewhere.
  void Present() const;
  // The kept frame; empty when frames are not kept.
  FramePixels Read() const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  struct Buffers {
    GLuint framebuffer = 0, color = 0, depth = 0;
  };
  static Buffers Make(int width, int height, int samples);
  static void Free(Buffers& b);
  Buffers frame_;
  Buffers multisampled_;
  int width_ = 0, height_ = 0, samples_ = 0;
  bool keep_ = false;
};

}  // namespace gw::gl
