// The frame's scene as the passes see it: mesh draws from renderers, terrain and one-frame
// draws with world bounds; camera views with their frustums; the sun, point lights and fog.
#include <cmath>

#include "engine/platform/gl/gl_internal.h"

namespace gw::gl {
namespace {

// The world box around a local box under `m` (Arvo's method).
void WorldBounds(const Bounds& local, const Mat4& m, Vec3& lo, Vec3& hi) {
  // w = 1 lets the matrix's translation move the centre; the extents below use just its 3x3 part.
  const Vec3 centre = Vec3(m * Vec4(local.center, 1));
  // Each world axis sums how far the three local half-sizes can reach along it, with absolute
  // values so that no term cancels another. A quarter turn about z takes extents (2, 1, 0) to x =
  // 0 * 2 + 1 * 1 = 1 and y = 1 * 2 + 0 * 1 = 2.
  Vec3 extents(0);
  for (int axis = 0; axis < 3; ++axis)
    for (int k = 0; k < 3; ++k) extents[axis] += std::abs(m[k][axis]) * local.extents[k];
  lo = centre - extents;
  hi = centre + extents;
}

// A draw with its world bounds; the caller fills in the material's part.
SceneDraw& Add(std::vector<SceneDraw>& out, const GpuMesh* mesh, const Mat4& model, int layer) {
  // The reference points into the vector, so it holds only until the next draw is added. mesh must
  // not be null, as its bounds are read below.
  SceneDraw& d = out.emplace_back();
  d.mesh = mesh;
  d.instance.model = model;
  // A negative determinant, such as -1 for scale (-1, 1, 1), reverses the winding of the
  // triangles. DrawBatches then swaps the front face, or culling would remove the visible sides.
  d.mirrored = glm::determinant(glm::mat3(model)) < 0;
  d.layer = layer;
  WorldBounds(mesh->bounds, model, d.boundsMin, d.boundsMax);
  return d;
}

// Copies the material's part into the draw. Colour and uv transform travel per instance, so draws
// that differ in these alone can still share a batch; texture, blend and lit split batches.
void Apply(SceneDraw& d, const Material& material, TextureCache& textures) {
  d.instance.color = material.color;
  // Offset goes in xy and scale in zw, the order in which the lit vertex shader reads them.
  d.instance.uvTransform = Vec4(material.GetTextureOffset("_MainTex"), material.GetTextureScale("_MainTex"));
  d.texture = textures.Get(material.mainTexture());
  d.blend = material.blend;
  d.lit = material.lit;
}

}  // namespace

// Rebuilds the list from scratch. The GpuMesh pointers in it come from the cache and are good for
// this frame, until the cache's EndFrame.
void CollectScene(MeshCache& meshes, TextureCache& textures, std::vector<SceneDraw>& out) {
  out.clear();
  for (const MeshRenderer* r : Render::Renderers()) {
    const Mesh* mesh = r->mesh();
    const GpuMesh* gpu = mesh ? meshes.Get(*mesh) : nullptr;
    // The first material serves the whole mesh. The list must have an entry, though that entry may
    // be null, in which case the renderer is skipped.
    const Material* material = r->sharedMaterials().front().get();
    if (!gpu || !material) continue;
    SceneDraw& d = Add(out, gpu, r->transform().localToWorldMatrix(), r->gameObject().layer);
    Apply(d, *material, textures);
    d.castShadows = r->castShadows;
    d.receiveShadows = r->receiveShadows;
  }
  // Terrain: the grid's uvs run 0..1 across it; the texture repeats textureTiling times.
  for (const Terrain* t : Render::Terrains()) {
    // Held by value so the mesh stays alive while Get reads and uploads it.
    const std::shared_ptr<Mesh> mesh = t->mesh();
    const GpuMesh* gpu = mesh ? meshes.Get(*mesh) : nullptr;
    if (!gpu) continue;
    SceneDraw& d = Add(out, gpu, t->transform().localToWorldMatrix(), t->gameObject().layer);
    // No Apply here: a terrain has no material in this loop, so colour, blend and lit keep the
    // defaults of SceneDraw. With a tiling of 8, uvs of 0..1 become 0..8.
    d.instance.uvTransform = Vec4(0, 0, t->textureTiling);
    d.texture = textures.Get(t->texture.get());
  }
  for (const MeshDraw& draw : Graphics::FrameDraws()) {
    const GpuMesh* gpu = draw.mesh ? meshes.Get(*draw.mesh) : nullptr;
    if (!gpu || !draw.material) continue;
    Apply(Add(out, gpu, draw.matrix, draw.layer), *draw.material, textures);
  }
  // Runs last to cover all three sources. Multiplying by white changes nothing, so those draws can
  // use the shader variant that skips the texture read.
  for (SceneDraw& d : out) d.textured = d.texture != textures.white();
}

// A point is inside when -w <= x, y, z <= w in clip space. Each half of that, such as w + x >= 0,
// is a sum or difference of matrix rows, and glm's m[column][row] is why the rows are gathered by
// hand. The normals point inwards and are not unit length, which is enough for testing signs.
Frustum Frustum::FromViewProjection(const Mat4& m) {
  Frustum f;
  const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  f.planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  return f;
}

// False means the box lies wholly outside one plane. True may also come back for a box just
// outside near a corner of the frustum, which costs a needless draw but loses nothing visible.
bool Frustum::Intersects(Vec3 boxMin, Vec3 boxMax) const {
  for (const Vec4& p : planes) {
    // The box corner furthest along the plane's normal.
    const Vec3 corner(p.x >= 0 ? boxMax.x : boxMin.x, p.y >= 0 ? boxMax.y : boxMin.y, p.z >= 0 ? boxMax.z : boxMin.z);
    // For the plane (1, 0, 0, 5), which keeps x >= -5, a box from x = -9 to -6 gives -6 + 5 = -1
    // and is rejected.
    if (glm::dot(Vec3(p), corner) + p.w < 0) return false;
  }
  return true;
}

View MakeView(const Camera& camera, float aspect) {
  View v;
  v.view = camera.viewMatrix();
  v.projection = camera.projectionMatrix(aspect);
  v.viewProjection = v.projection * v.view;
  v.position = camera.transform().position();
  v.forward = camera.transform().forward();
  // The rows of the view matrix's rotation are the camera's axes in world space.
  v.right = Vec3(v.view[0][0], v.view[1][0], v.view[2][0]);
  v.up = Vec3(v.view[0][1], v.view[1][1], v.view[2][1]);
  v.cullingMask = camera.cullingMask;
  v.frustum = Frustum::FromViewProjection(v.viewProjection);
  return v;
}

// The first directional light becomes the sun and later ones are ignored. Point lights are taken
// in list order, not by distance, until kMaxPointLights are stored. The shadow matrix is not set
// here.
Lighting GatherLighting() {
  Lighting l;
  l.ambient = Vec3(renderSettings.ambientLight);
  l.fog = renderSettings.fog;
  l.fogColor = Vec3(renderSettings.fogColor);
  l.fogStart = renderSettings.fogStartDistance;
  l.fogEnd = renderSettings.fogEndDistance;
  bool haveSun = false;
  for (const Light* light : Render::Lights()) {
    const Vec3 color = Vec3(light->color) * light->intensity;
    if (light->type == LightType::Directional && !haveSun) {
      haveSun = true;
      // Negated to point towards the sun, as the shader takes its dot product with the surface
      // normal.
      l.sunDirection = -light->transform().forward();
      l.sunColor = color;
      l.sunShadows = light->shadows;
    } else if (light->type == LightType::Point && l.pointCount < kMaxPointLights) {
      // The range sits in w, where the shader divides by it, so it is kept above zero.
      l.pointPositions[size_t(l.pointCount)] = Vec4(light->transform().position(), std::max(light->range, 1e-3f));
      l.pointColors[size_t(l.pointCount)] = Vec4(color, 1);
      ++l.pointCount;
    }
  }
  return l;
}

}  // namespace gw::gl
