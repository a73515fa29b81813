// The render module: meshes, textures, materials, cameras, lights, particles, trails, animators,
// terrain, one-frame mesh draws and quality levels. Headless and free of GL; a backend reads it.
// This header is the module's manual; read it top to bottom.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/core.h"

namespace gw {

// Model and texture paths in content ("models/crate.gltf") resolve against the content root
// (core.h). Loaded assets are shared by path until the next App::Reset().

// =============================================================================================
// Meshes. Triangle lists with one normal and one uv per position; a front face winds
// counter-clockwise seen from outside. Every change raises `version`, so the backend knows when
// to upload again.

class Mesh {
 public:
  static constexpr const char* kAssetKind = "Mesh";
  std::string name;

  const std::vector<Vec3>& positions() const { return positions_; }
  const std::vector<Vec3>& normals() const { return normals_; }
  const std::vector<Vec2>& uvs() const { return uvs_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const Bounds& bounds() const { return bounds_; }
  uint64_t version() const { return version_; }
  size_t vertexCount() const { return positions_.size(); }
  size_t triangleCount() const { return indices_.size() / 3; }

  // Replaces every array. Empty normals are computed, empty uvs are zero; otherwise each array
  // has one entry per position and every index names a position (asserted).
  void Set(std::vector<Vec3> positions, std::vector<Vec3> normals, std::vector<Vec2> uvs,
           std::vector<uint32_t> indices);
  // Moves the vertices (same count, asserted), e.g. to deform ground; normals stay.
  void SetPositions(std::vector<Vec3> positions);
  // Smooth normals from the triangles, weighted by their areas.
  void RecalculateNormals();

  // "builtin/NAME" for a primitive (names below), "FILE.json#MESH" for a mesh of a model file
  // (the mesh kit, below), otherwise a .gltf file under the asset root. A file that cannot be
  // read logs an error naming it and the reason and gives an empty mesh, which draws nothing.
  static std::shared_ptr<Mesh> LoadAsset(const std::string& path);
  // The same, handing the faults of the first load to `errors` instead of the log, so the
  // caller can name who asked ("FILE: reason" lines; none when the path was loaded before).
  static std::shared_ptr<Mesh> LoadAsset(const std::string& path, std::vector<std::string>& errors);
  // A .gltf file (LoadGltfMesh); nullptr with `error` = "FILE: reason" for any other or a
  // damaged one.
  static std::shared_ptr<Mesh> FromFile(const std::filesystem::path& file, std::string& error);

 private:
  void Touch();
  std::vector<Vec3> positions_;
  std::vector<Vec3> normals_;
  std::vector<Vec2> uvs_;
  std::vector<uint32_t> indices_;
  Bounds bounds_;
  uint64_t version_ = 0;
};

// Procedural primitives, centred on the origin, every uv in [0, 1]:
//   box 1x1x1; sphere and cube sphere 1 across; cylinder and cone 1 across, 1 high, axis +Y
//   (the cone's tip up); capsule 1 across, 2 high; plane 1x1 in XZ facing +Y;
//   rounded cube 1x1x1 with rounded edges.
// Box, rounded cube and cube sphere share one builder (a cube whose edges round by a radius), so
// their faces map uv [0, 1] each; round solids wrap u once around +Y and run v bottom to top.
enum class Primitive { Box, Cylinder, Cone, Sphere, Capsule, Plane, RoundedCube, CubeSphere };

struct PrimitiveDef {
  int segments = 24;       // steps around the Y axis (cylinder, cone, sphere, capsule)
  int rings = 12;          // steps from pole to pole (sphere, capsule)
  int subdivisions = 4;    // steps along a rounded edge (rounded cube, cube sphere) or a plane side
  float roundness = 0.1f;  // edge radius of the rounded cube
};

std::shared_ptr<Mesh> CreatePrimitive(Primitive kind, const PrimitiveDef& def = {});
// Content names: "box", "cylinder", "cone", "sphere", "capsule", "plane", "rounded_cube",
// "cube_sphere". False for an unknown name.
bool PrimitiveFromName(std::string_view name, Primitive& kind);
const char* PrimitiveName(Primitive kind);

// glTF 2.0 files (.gltf, read by tinygltf) with embedded (data: URI) or external buffers and
// images: every triangle primitive of the nodes of the default scene, placed by the node's
// transform (its parents' included), merged into one mesh (POSITION and NORMAL as floats,
// TEXCOORD_0 as floats or normalised bytes or shorts, indices of 8, 16 or 32 bits; a primitive
// without normals gets smooth ones). Materials come from the MeshRenderer, not the file, but
// every image the file holds must decode. nullptr with `error` = "FILE: reason" otherwise.
std::shared_ptr<Mesh> LoadGltfMesh(const std::filesystem::path& file, std::string& error);

// =============================================================================================
// Mesh kit: the shapes vehicles and props are modelled from, built in code or from model files.
//
// Every shape is a closed solid (except a lathe whose profile is left open) centred on the
// origin, with front faces counter-clockwise seen from outside and a uv for every vertex. Round
// surfaces get smooth normals and keep a crease where the outline turns by more than 40
// degrees; boxes and extrusions are flat-shaded. Round shapes turn about an axis (`KitAxis`);
// built about Y, they are turned so the kit's Y becomes that axis.
//
//   Box(size, bevel)            size across x, y, z; bevel rounds every edge by that radius
//                               (in two steps; below 0.05 m one step, a chamfer).
//   Cylinder(def)               radius at the bottom (-axis end), radius2 at the top (a taper;
//                               negative: the same), bevel rounds both rims.
//   Tube(outer, inner, length)  a pipe: a cylinder with a hole along its axis.
//   Sphere(radius, segments)    segments around, half as many from pole to pole.
//   Extrude(profile, depth)     a closed simple polygon (concave allowed, either winding; ear
//                               clipping fills it) swept symmetrically along the axis. Profile
//                               coordinates: axis X (z, y), Z (x, y), Y (x, z). bevel chamfers
//                               both faces' edges.
//   Lathe(profile, segments)    (radius, height) points revolved about the axis, bottom to top
//                               (either order is fine). A profile whose last point repeats the
//                               first is a closed ring; one that ends on the axis is closed too.
//   Tyre(def)                   a treaded tyre, axle along X: carcass out to radius - treadDepth
//                               and `treads` chevron blocks out to radius; width across X.
//   Rim(radius, width, bolts)   a dished wheel, axle along X: barrel with lips, a disc dished
//                               towards +X, a hub and its bolts on the +X face.
//
// MeshData is the editable form: Append merges another shape, Transform moves it (a mirroring
// matrix flips the winding, so faces stay front-out), AddMirrorX adds the copy mirrored across
// x = 0 (left and right pairs), SmoothNormals / FlatNormals override the shading, ToMesh makes
// the drawable Mesh.

enum class KitAxis { X, Y, Z };

struct MeshData {
  std::vector<Vec3> positions, normals;
  std::vector<Vec2> uvs;
  std::vector<uint32_t> indices;

  size_t vertexCount() const { return positions.size(); }
  size_t triangleCount() const { return indices.size() / 3; }
  void Append(const MeshData& other);
  void Transform(const Mat4& matrix);
  void AddMirrorX();
  // One normal per place: triangles meeting at a position share its area-weighted normal.
  void SmoothNormals();
  // Every triangle gets its own three vertices and its face normal.
  void FlatNormals();
  std::shared_ptr<Mesh> ToMesh(std::string name) const;
};

struct CylinderDef {
  float radius = 0.5f;
  float length = 1;
  float radius2 = -1;  // top radius; negative: the same as `radius`
  int segments = 24;
  KitAxis axis = KitAxis::Y;
  float bevel = 0;
};

struct TyreDef {
  float radius = 0.5f;
  float width = 0.3f;
  int treads = 24;
  float treadDepth = 0.03f;
  int segments = 32;
};

namespace MeshKit {
MeshData Box(Vec3 size, float bevel = 0);
MeshData Cylinder(const CylinderDef& def);
MeshData Tube(float outer, float inner, float length, int segments = 24, KitAxis axis = KitAxis::Y);
MeshData Sphere(float radius, int segments = 24);
// Empty when the profile is not a simple polygon of three or more points.
MeshData Extrude(const std::vector<Vec2>& profile, float depth, KitAxis axis = KitAxis::X, float bevel = 0);
MeshData Lathe(const std::vector<Vec2>& profile, int segments = 24, KitAxis axis = KitAxis::Y);
MeshData Tyre(const TyreDef& def);
MeshData Rim(float radius, float width, int bolts = 5, int segments = 24);
// A wire mesh in the (x, y) plane centred on the origin: `columns` upright and `rows` level wires
// spread evenly over `size` (equal gaps, edges left to a frame), each a flat strip `wire` wide
// with a face to +z and one to -z. Four triangles a wire, where a thin box takes twelve.
MeshData Grid(Vec2 size, int columns, int rows, float wire);
// Ear clipping: triangles (indices into `polygon`) wound counter-clockwise in (x, y) whatever
// the polygon's winding. False when the polygon has fewer than three corners or crosses itself.
bool Triangulate(const std::vector<Vec2>& polygon, std::vector<uint32_t>& triangles);
}  // namespace MeshKit

// Model files (content/models/**/NAME.json) name meshes made of kit shapes:
//   {"meshes": {"Cab": [SHAPE, ...], "Glass": [SHAPE, ...]}}
// Each mesh merges its shapes (one material per mesh, so each material group of a part is its
// own mesh). A SHAPE has exactly one shape key and optional common keys; sizes are metres,
// defaults in brackets, segments 3..256 (a sphere's 4..256):
//   "box": [w, h, d], "bevel": r [0]
//   "cylinder": {"radius", "length", "radius2" [radius], "segments" [24], "axis" ["y"], "bevel" [0]}
//   "tube": {"outer", "inner" (below outer), "length", "segments" [24], "axis" ["y"]}
//   "sphere": {"radius", "segments" [24]}
//   "extrude": {"profile": [[u, v], ...] (3 or more), "depth", "axis" ["x"], "bevel" [0]}
//   "lathe": {"profile": [[radius, height], ...] (2 or more), "segments" [24], "axis" ["y"]}
//   "tyre": {"radius", "width", "treads" [24], "treadDepth" [6% of radius], "segments" [32]}
//   "rim": {"radius", "width", "bolts" [5], "segments" [24]}
//   "grid": {"size": [w, h], "lines": [columns, rows] (0..256, not both 0), "wire" [0.01]}
// Common keys: "at": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z]
// (non-zero; applied scale, rotation, then at), "smooth": true|false (overrides the shape's own
// shading), "mirror": "x" (then adds the placed shape's copy mirrored across x = 0).
// Mesh::LoadAsset("models/vehicles/truck.json#Cab") reads the file once per app run and gives
// its mesh "Cab". A file with any error gives no meshes: each error names file, JSON pointer
// and reason, is logged once, and every mesh of that file is empty.

struct ModelFileError {
  std::string file;     // "content/models/vehicles/truck.json"
  std::string pointer;  // "/meshes/Cab/2/box"
  std::string expected;
  std::string found;
  std::string ToString() const;  // "FILE:POINTER: expected X, found Y"
};

struct ModelFile {
  std::map<std::string, MeshData, std::less<>> meshes;
  std::vector<ModelFileError> errors;
};

// `label` names the file in errors.
ModelFile ParseModelFile(std::string_view text, const std::string& label);
// A file under the content root ("models/vehicles/truck.json").
ModelFile ReadModelFile(const std::string& path);

// =============================================================================================
// Textures: RGBA8 pixels, rows bottom to top (row 0 is v = 0), or a render target that a camera
// draws into and the UI shows (the radar).

class Texture {
 public:
  static constexpr const char* kAssetKind = "Texture";
  enum class Filter { Point, Bilinear };
  enum class Wrap { Repeat, Clamp };

  std::string name;
  Filter filter = Filter::Bilinear;
  Wrap wrap = Wrap::Repeat;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }  // empty for a render target
  bool isRenderTarget() const { return renderTarget_; }
  uint64_t version() const { return version_; }
  Color GetPixel(int x, int y) const;  // clamped to the edges

  // Replaces the pixels (w * h * 4 bytes, asserted).
  void SetPixels(int width, int height, std::vector<uint8_t> rgba);
  // A render target's new size; the backend reallocates.
  void Resize(int width, int height);

  // "builtin/white", "builtin/black", a texture drawn at load ("builtin/dirt", "builtin/gravel",
  // "builtin/asphalt", "builtin/concrete", "builtin/grass", "builtin/sand", "builtin/snow",
  // "builtin/road_marking", "builtin/brick", "builtin/corrugated", "builtin/hazard_stripes",
  // "builtin/wood", "builtin/leaves": 256x256, tiling, the same pixels every run; an unknown
  // name logs an error and is white), "target/NAME" (a 512x512 render target) or
  // "target/NAME@WxH" — every use of one NAME gets the same target — otherwise a PNG or JPG
  // under the asset root. An unreadable file logs an error naming it and the reason and gives
  // a 1x1 white texture.
  static std::shared_ptr<Texture> LoadAsset(const std::string& path);
  // nullptr with `error` = "FILE: reason" when the file is not a readable image.
  static std::shared_ptr<Texture> FromFile(const std::filesystem::path& file, std::string& error);
  static std::shared_ptr<Texture> Solid(Color color, std::string name = "solid");
  static std::shared_ptr<Texture> CreateRenderTarget(std::string name, int width, int height);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
  bool renderTarget_ = false;
  uint64_t version_ = 1;
};

// =============================================================================================
// Materials: a colour, named textures with offset and scale ("_MainTex" is the main one), and
// named colour and float properties. Renderers share a material until code writes through
// renderer.material(), which gives that renderer its own copy first.

enum class BlendMode { Opaque, Transparent, Additive };

struct TextureSlot {
  Asset<Texture> texture;
  Vec2 offset{0};
  Vec2 scale{1};
};

class Material {
 public:
  std::string name = "Default";
  Color color{1};  // "_Color"
  BlendMode blend = BlendMode::Opaque;
  bool lit = true;  // false: colour and texture only, no light or fog
  std::map<std::string, TextureSlot, std::less<>> textures{{"_MainTex", {}}};
  std::map<std::string, Color, std::less<>> colors;  // besides "_Color"
  std::map<std::string, float, std::less<>> floats;

  Texture* mainTexture() const;
  void SetMainTexture(std::shared_ptr<Texture> texture);
  void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
  Texture* GetTexture(std::string_view property) const;  // nullptr when unset
  // Offset and scale of a named texture; a new name gets a slot without a texture.
  void SetTextureOffset(std::string_view property, Vec2 offset);
  Vec2 GetTextureOffset(std::string_view property) const;  // (0, 0) when unknown
  void SetTextureScale(std::string_view property, Vec2 scale);
  Vec2 GetTextureScale(std::string_view property) const;  // (1, 1) when unknown
  void SetColor(std::string_view property, Color c);
  Color GetColor(std::string_view property) const;  // white when unknown
  void SetFloat(std::string_view property, float v);
  float GetFloat(std::string_view property) const;  // 0 when unknown

  // Content: "name", "color", "blend" ("opaque", "transparent", "additive"), "lit",
  // "mainTexture", "mainTextureOffset", "mainTextureScale".
  void Describe(Fields& f);
};

// =============================================================================================
// Mesh components. A MeshRenderer draws the mesh of the MeshFilter on its object with its
// materials (one per submesh; meshes here have one) on the object's layer.

class MeshFilter : public Component {
  GW_COMPONENT(MeshFilter)
 public:
  Asset<Mesh> mesh;  // "mesh": "builtin/box" or a model file
  void Describe(Fields& f) override;
};

class MeshRenderer : public Component {
  GW_COMPONENT(MeshRenderer)
 public:
  bool castShadows = true;
  bool receiveShadows = true;

  MeshRenderer();
  // The renderer's own first material: copied from the shared one on the first call, so writing
  // to it changes this renderer only.
  Material& material();
  // The material as shared with other renderers; writing to it changes all of them.
  const std::shared_ptr<Material>& sharedMaterial() const { return materials_.front(); }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // Every material slot (what the backend draws with); at least one.
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  // The mesh of the MeshFilter on this object, nullptr when there is none.
  Mesh* mesh() const;

  // Content: "materials" (a list of Material fields), "castShadows", "receiveShadows".
  // Instantiate gives the copy materials of its own with the same described fields.
  void Describe(Fields& f) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> owned_;  // slot i was copied for this renderer already
};

// =============================================================================================
// Cameras. A camera looks along its +Z with +Y up (the view matrix turns that into GL's -Z).
// Screen points are pixels from the bottom-left corner of the screen; viewport rects are
// normalised (x, y, width, height) of the screen.

enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

struct ScreenRay {
  Vec3 origin{0};
  Vec3 direction{0, 0, 1};  // unit length
};

class Camera : public Component {
  GW_COMPONENT(Camera)
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height in metres
  ClearFlags clearFlags = ClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  uint32_t cullingMask = ~0u;    // bit (1 << layer) for each layer the camera draws
  Vec4 rect{0, 0, 1, 1};         // normalised viewport
  float depth = 0;               // lower draws first
  Asset<Texture> targetTexture;  // empty: the screen

  // The enabled camera tagged "MainCamera", else the first enabled camera; nullptr if none.
  static Camera* main();

  bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }
  // Width over height of the viewport on a screen (or on the target texture).
  float Aspect(Vec2 screenSize) const;
  // The size drawn into: the target texture's, else the screen's (Screen::Size()).
  Vec2 TargetSize() const;
  // GL clip-space projection (depth -1..1).
  Mat4 projectionMatrix(float aspect) const;
  // World to view space, from the Transform's position and rotation (scale ignored).
  Mat4 viewMatrix() const;
  // x, y in screen pixels; z the distance in front of the camera in metres (negative behind).
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // The ray from the camera through a screen point (pixels, z ignored).
  ScreenRay ScreenToWorldRay(Vec2 screenPoint) const;

  // Content: "fieldOfView", "nearClipPlane", "farClipPlane", "orthographic", "orthographicSize",
  // "clearFlags" ("skybox", "color", "depth", "nothing"), "backgroundColor", "cullingMask" (a list
  // of layer names or numbers, or ["Everything"]), "rect", "depth", "targetTexture".
  void Describe(Fields& f) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec2 ViewportOrigin() const;
  Vec2 ViewportSize() const;
};

// Lights. A directional light shines along its +Z.
enum class LightType { Directional, Point };

class Light : public Component {
  GW_COMPONENT(Light)
 public:
  LightType type = LightType::Directional;
  Color color{1};
  float intensity = 1;
  float range = 10;     // point lights
  bool shadows = true;  // cast shadows when the quality level has them
  // Content: "lightType" ("directional", "point"), "color", "intensity", "range", "shadows".
  void Describe(Fields& f) override;
  void OnEnable() override;
  void OnDisable() override;
};

// Scene-wide lighting and fog, one set for the app: gw::renderSettings. App::Reset() puts back
// these defaults.
struct RenderSettings {
  Color ambientLight{0.4f, 0.4f, 0.45f, 1};
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogStartDistance = 50;  // linear fog
  float fogEndDistance = 300;
};
inline RenderSettings renderSettings;

// A scene's own lighting and fog: while enabled it is gw::renderSettings; switched off (or
// gone with its scene) the defaults come back.
class SceneLighting : public Component {
  GW_COMPONENT(SceneLighting)
 public:
  RenderSettings settings;
  // Content: "ambientLight", "fog", "fogColor", "fogStartDistance", "fogEndDistance".
  void Describe(Fields& f) override;
  void OnEnable() override;
  void OnDisable() override;
};

// =============================================================================================
// Particles, simulated on the CPU on scaled time (they stand still while the time scale is 0).
// Each system draws its random numbers from its own seeded generator, so a run repeats exactly.
//
// A cycle lasts `duration`: `emissionRate` particles per second plus the bursts, each at its
// time in the cycle. A looping system starts the next cycle; one that does not loop stops
// emitting and stops playing once its last particle dies. New particles leave the shape along
// the emitter's +Z (cone, box) or outward (sphere) at `startSpeed`; gravity pulls with
// 9.81 m/s^2 times `gravityModifier`. Colour and size over a lifetime multiply the start values.

enum class ParticleShape { Cone, Sphere, Box };
enum class SimulationSpace { Local, World };

struct Particle {
  Vec3 position{0};  // in the emitter's space when it simulates in local space, else world
  Vec3 velocity{0};
  Color color{1};
  float size = 1;
  float age = 0;  // seconds lived
  float lifetime = 1;
};

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 10;
  void Describe(Fields& f);
};

class ParticleSystem : public Component {
  GW_COMPONENT(ParticleSystem)
 public:
  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  float startLifetime = 5;
  float startSpeed = 5;
  float startSize = 1;
  Color startColor{1};
  float gravityModifier = 0;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  int maxParticles = 1000;
  float emissionRate = 10;  // particles per second
  std::vector<ParticleBurst> bursts;
  ParticleShape shape = ParticleShape::Cone;
  float shapeAngle = 25;  // cone half-angle, degrees
  float shapeRadius = 1;  // cone base and sphere radius
  Vec3 shapeBoxSize{1};
  bool colorOverLifetime = false;
  Color colorAtBirth{1};
  Color colorAtDeath{1, 1, 1, 0};
  bool sizeOverLifetime = false;
  float sizeAtBirth = 1;
  float sizeAtDeath = 0;
  int randomSeed = 0;  // 0: from the object's name
  Asset<Texture> texture;
  BlendMode blend = BlendMode::Transparent;

  void Play();           // from the start of a cycle unless emitting already
  void Stop();           // stops emitting; living particles play out
  void Clear();          // removes every particle
  void Emit(int count);  // emits now, playing or not (within maxParticles)
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return int(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Advances by `dt` seconds of scaled time; the render system calls it every frame.
  void Simulate(float dt);

  // Content: every field above by its name; "shape" is "cone", "sphere" or "box",
  // "simulationSpace" "local" or "world", "blend" as for materials, "bursts" a list of
  // {"time", "count"}.
  void Describe(Fields& f) override;
  static void Methods(MethodTable<ParticleSystem>& m);
  void OnEnable() override;   // plays when playOnAwake
  void OnDisable() override;  // stops and clears

 private:
  void Spawn(int count);
  void FireBursts(float from, float to);
  void Reseed();
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float cycleTime_ = 0;
  double emitDebt_ = 0;  // fraction of a particle owed to the rate
  uint64_t rng_ = 0;
};

// =============================================================================================
// Trails: points recorded from the Transform each frame while `emitting` (a new one once the
// object moved minVertexDistance from the last), each living `time` seconds of scaled time.
// The newest point is the head; width and colour run from start (head) to end (tail).

struct TrailPoint {
  Vec3 position{0};  // world
  double birth = 0;  // Time::time when recorded
};

class TrailRenderer : public Component {
  GW_COMPONENT(TrailRenderer)
 public:
  bool emitting = true;
  float time = 5;
  float startWidth = 1;
  float endWidth = 0;
  float minVertexDistance = 0.1f;
  Color startColor{1};
  Color endColor{1, 1, 1, 0};
  Asset<Texture> texture;

  // Oldest first.
  const std::vector<TrailPoint>& points() const { return points_; }
  int positionCount() const { return int(points_.size()); }
  // 0 at the head, 1 at a point `time` seconds old.
  float NormalizedAge(const TrailPoint& p) const;
  float WidthAt(float normalizedAge) const;
  Color ColorAt(float normalizedAge) const;
  void Clear();
  // Ages points out and records the Transform; the render system calls it every frame.
  void Advance();

  // Content: every field above by its name.
  void Describe(Fields& f) override;
  static void Methods(MethodTable<TrailRenderer>& m);
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<TrailPoint> points_;
};

// =============================================================================================
// Animators pose child transforms from keyframed clips (linear between keys). A track moves the
// local position, Euler rotation (degrees, interpolated per axis) or scale of the object at
// `path` below the animator's ("" for its own). Clips come from content or code; each layer
// plays one clip, and layers pose in order, so a higher layer wins on a shared track.

enum class AnimatedProperty { Position, Rotation, Scale };

struct AnimationTrack {
  std::string path;
  AnimatedProperty property = AnimatedProperty::Position;
  std::vector<float> times;  // ascending seconds
  std::vector<Vec3> values;  // one per time
  // Content: "path", "property" ("position", "rotation", "scale"), "times", "values".
  void Describe(Fields& f);
  Vec3 Sample(float t) const;
};

struct AnimationClip {
  std::string name;
  float length = 0;  // seconds; 0: the last key's time
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  float Duration() const;
  // Content: "name", "length", "loop", "tracks".
  void Describe(Fields& f);
};

class Animator : public Component {
  GW_COMPONENT(Animator)
 public:
  std::vector<AnimationClip> clips;
  float speed = 1;
  std::string defaultClip;  // played on layer 0 when enabled with nothing playing

  // Plays a clip from its start on layer 0.
  void Play(const std::string& clip);
  // Plays a clip from a normalised time (0 start, 1 end) and poses at once. An unknown clip
  // logs an error and changes nothing.
  void Play(const std::string& clip, int layer, float normalizedTime = 0);
  void AddClip(AnimationClip clip);  // a bad track logs an error and is dropped
  bool HasClip(std::string_view clip) const;
  std::string GetCurrentClipName(int layer = 0) const;  // "" when none
  // Time into the current clip over its duration: in [0, 1), wrapping for a looping clip;
  // it holds at 1 when a clip that does not loop has ended.
  float normalizedTime(int layer = 0) const;
  // Advances the layers by dt * speed and poses; the render system calls it every frame.
  void Advance(float dt);

  // Content: "clips" (list of AnimationClip fields), "speed", "defaultClip".
  void Describe(Fields& f) override;
  static void Methods(MethodTable<Animator>& m);
  void Awake() override;  // checks the clips from content
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Layer {
    int clip = -1;
    float time = 0;
    std::vector<Ref<Transform>> targets;  // per track of the clip
  };
  const AnimationClip* FindClip(std::string_view name, int* index = nullptr) const;
  const AnimationClip* ClipOf(int layer) const;
  void Pose();
  std::vector<Layer> layers_;
};

// =============================================================================================
// Terrain: a square grid of heights over size.x by size.z metres from the Transform's position
// (the grid's corner) along +X and +Z, each height normalised to [0, 1] of size.y.
// Sample (x, z) is heights()[z * resolution() + x]. Each cell is split into two triangles by the
// diagonal from (x + 1, z) to (x, z + 1); SampleHeight interpolates on those triangles.
//
// Keeping a collider in step (physics): heightsVersion() rises on every change of the grid, and
// onHeightsChanged, when set, runs right after it. The grid's storage stays at the same address
// until the resolution changes, so a heightfield may read heights().data() directly.
// Content describes size, resolution and texture; heights come from code (flat at start).

struct HeightBlock {
  int width = 0;
  int height = 0;
  std::vector<float> values;  // row by row: values[y * width + x]
  float at(int x, int y) const { return values[size_t(y * width + x)]; }
  float& at(int x, int y) { return values[size_t(y * width + x)]; }
};

class Terrain : public Component {
  GW_COMPONENT(Terrain)
 public:
  Vec3 size{100, 20, 100};
  Asset<Texture> texture;
  Vec2 textureTiling{10, 10};  // texture repeats across the terrain
  std::function<void(const Terrain&)> onHeightsChanged;

  Terrain();
  int resolution() const { return resolution_; }
  // A flat grid of resolution x resolution samples (2..4097; outside that an error and clamped).
  void SetResolution(int resolution);
  const std::vector<float>& heights() const { return heights_; }
  uint64_t heightsVersion() const { return version_; }
  float GetHeight(int x, int z) const;  // clamped to the grid
  // A block of w x h samples from (x, z); an empty block with an error when it leaves the grid.
  HeightBlock GetHeights(int x, int z, int w, int h) const;
  // Writes a block at (x, z), values clamped to [0, 1]. A block that leaves the grid is refused
  // with an error and nothing changes.
  bool SetHeights(int x, int z, const HeightBlock& block);
  // Metres above the terrain's own y at a world position (clamped to the grid's edge).
  float SampleHeight(Vec3 worldPosition) const;
  // The surface normal at normalised coordinates (0..1 along x and z).
  Vec3 GetInterpolatedNormal(float u, float v) const;
  // The grid as a mesh in the terrain's local space; rebuilt when the heights changed.
  std::shared_ptr<Mesh> mesh() const;

  // Content: "size", "resolution", "texture", "textureTiling".
  void Describe(Fields& f) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Allocate(int resolution);
  void Changed();
  int resolution_ = 129;
  std::vector<float> heights_;
  uint64_t version_ = 1;
  mutable std::shared_ptr<Mesh> mesh_;
  mutable uint64_t meshVersion_ = 0;
};

// =============================================================================================
// One-frame drawing: a mesh queued for this frame only; the queue empties at the end of the
// frame (needs Render::Install()).

struct MeshDraw {
  std::shared_ptr<Mesh> mesh;
  Mat4 matrix{1};
  std::shared_ptr<Material> material;
  int layer = 0;
};

namespace Graphics {
void DrawMesh(std::shared_ptr<Mesh> mesh, const Mat4& matrix, std::shared_ptr<Material> material, int layer = 0);
const std::vector<MeshDraw>& FrameDraws();
}  // namespace Graphics

// =============================================================================================
// Quality levels 0..5: "Very Low", "Low", "Medium", "High", "Very High", "Ultra". The backend
// reads shadows() and antiAliasing(). App::Reset() goes back to level 3.

class QualitySettings {
 public:
  static constexpr int kLevelCount = 6;
  static constexpr int kDefaultLevel = 3;
  static int GetQualityLevel();
  // An out-of-range level logs an error and is clamped.
  static void SetQualityLevel(int level);
  static const std::vector<std::string>& names();
  static bool shadows();      // from level 2
  static int antiAliasing();  // MSAA samples: 4 from level 4, else 0
};

// =============================================================================================
// The module: component registration, the render system and the lists the backend draws from.
// Components join their list in OnEnable and leave it in OnDisable; nothing walks the scene.

void RegisterRenderComponents(Registry& registry);

namespace Render {
// Adds the render system to the frame (once): in step 6 it poses animators, simulates particles
// and records trails; at the end of the frame it empties Graphics::FrameDraws().
void Install();

const std::vector<MeshRenderer*>& Renderers();
// Enabled cameras ordered by depth (equal depths in the order they were enabled).
std::vector<Camera*> Cameras();
const std::vector<Light*>& Lights();
const std::vector<ParticleSystem*>& ParticleSystems();
const std::vector<TrailRenderer*>& Trails();
const std::vector<Animator*>& Animators();
const std::vector<Terrain*>& Terrains();
}  // namespace Render

}  // namespace gw
