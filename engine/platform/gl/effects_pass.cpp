// Particles and trails for one camera: every particle a quad facing the camera, every trail a
// ribbon turned toward the camera along its points; built into one buffer, drawn back to front
// with neighbours of equal texture and blend sharing a draw.
#include <algorithm>
#include <cstddef>

#include "engine/platform/gl/gl_internal.h"

namespace gw::gl {

// Draw gathers the systems and trails the view's layers let through, sorts them by depth and has
// AddParticles or AddTrail append triangles to the shared vertices_. Each of those ends in Close,
// which records the new vertices as a range in ranges_. The buffer is then uploaded once and the
// ranges are drawn in order, so the order of appending is the order of blending. Init must have
// succeeded, with the same GL context current, before Draw is called.
bool EffectsPass::Init(Dialect dialect, std::string& error) {
  if (!program_.Build(kEffectShader, dialect, error)) return false;
  program_.Use();
  program_.Set("uTexture", 0);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  // A vertex array remembers the buffer that is bound when an attribute is set, so both binds come
  // before the attributes.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const auto attribute = [](GLuint index, GLint size, size_t offset) {
    FloatAttribute(index, size, sizeof(Vertex), offset);
  };
  attribute(0, 3, offsetof(Vertex, position));
  attribute(1, 2, offsetof(Vertex, uv));
  attribute(2, 4, offsetof(Vertex, color));
  return true;
}

void EffectsPass::Destroy() {
  program_.Destroy();
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &buffer_);
  vao_ = buffer_ = 0;
}

// Only the last range may grow: merging with an earlier one would break the back-to-front order.
// Two particles and then one with the same texture and blend give 12 + 6 vertices, a single range
// with first 0 and count 18. This relies on start being the size of vertices_ before the caller
// appended.
void EffectsPass::Close(GLuint texture, BlendMode blend, size_t start) {
  const GLsizei count = GLsizei(vertices_.size() - start);
  if (count == 0) return;
  if (!ranges_.empty() && ranges_.back().texture == texture && ranges_.back().blend == blend) {
    ranges_.back().count += count;
    return;
  }
  ranges_.push_back({texture, blend, GLint(start), count});
}

void EffectsPass::AddParticles(const ParticleSystem& system, const View& view, GLuint texture) {
  const size_t start = vertices_.size();
  const bool local = system.simulationSpace == SimulationSpace::Local;
  const Mat4 toWorld = system.transform().localToWorldMatrix();
  for (const Particle& p : system.particles()) {
    // Only the centre goes through the matrix, so the object's rotation and scale move a local
    // particle but never tilt or resize its quad.
    const Vec3 centre = local ? Vec3(toWorld * Vec4(p.position, 1)) : p.position;
    const Vec3 right = view.right * (p.size * 0.5f), up = view.up * (p.size * 0.5f);
    const Vertex a{centre - right - up, {0, 0}, p.color}, b{centre + right - up, {1, 0}, p.color};
    const Vertex c{centre + right + up, {1, 1}, p.color}, d{centre - right + up, {0, 1}, p.color};
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
  }
  Close(texture, system.blend, start);
}

void EffectsPass::AddTrail(const TrailRenderer& trail, const View& view, GLuint texture) {
  std::vector<std::pair<Vec3, float>> points;  // position, normalised age; head first
  const Vec3 head = trail.transform().position();
  // The head joins only when it is more than 0.001 from the newest stored point, otherwise the
  // ribbon would start with a segment of almost no length.
  if (trail.emitting && (trail.points().empty() || glm::distance(trail.points().back().position, head) > 1e-3f))
    points.emplace_back(head, 0.0f);
  for (auto it = trail.points().rbegin(); it != trail.points().rend(); ++it)
    points.emplace_back(it->position, std::clamp(trail.NormalizedAge(*it), 0.0f, 1.0f));
  if (points.size() < 2) return;
  const size_t start = vertices_.size();
  Vertex previous[2] = {};
  for (size_t i = 0; i < points.size(); ++i) {
    const Vec3 p = points[i].first;
    // The direction at a point runs between its two neighbours, and at the ends to the only one.
    // For points at x = 0, 1, 3 it is 1, 3, 2; the length drops out when side is normalised.
    const Vec3 along = points[std::min(i + 1, points.size() - 1)].first - points[i > 0 ? i - 1 : 0].first;
    Vec3 side = glm::cross(along, view.position - p);
    const float length = glm::length(side);
    // The cross product vanishes where the trail points straight at the camera or points coincide;
    // dividing by that length would give NaN corners.
    side = length > 1e-6f ? side / length : view.right;
    const float age = points[i].second;
    const Vec3 half = side * (trail.WidthAt(age) * 0.5f);
    const Color color = trail.ColorAt(age);
    const Vertex left{p - half, {age, 0}, color}, right{p + half, {age, 1}, color};
    // The first point only leaves its edge in previous; each later one adds two triangles, so 4
    // points make 18 vertices.
    if (i > 0) vertices_.insert(vertices_.end(), {previous[0], previous[1], right, previous[0], right, left});
    previous[0] = left;
    previous[1] = right;
  }
  Close(texture, BlendMode::Transparent, start);
}

void EffectsPass::Draw(const View& view, const Lighting& lighting, TextureCache& textures) {
  struct Item {
    float depth;
    const ParticleSystem* system;
    const TrailRenderer* trail;
  };
  std::vector<Item> items;
  const auto depthOf = [&](const Component& c) {
    // Distance along the view direction, taken once per object; particles inside one system keep
    // their stored order.
    return glm::dot(c.transform().position() - view.position, view.forward);
  };
  const auto seen = [&](const Component& c) { return view.Sees(c.gameObject().layer); };
  for (const ParticleSystem* s : Render::ParticleSystems())
    if (s->particleCount() > 0 && seen(*s)) items.push_back({depthOf(*s), s, nullptr});
  for (const TrailRenderer* t : Render::Trails())
    if (t->positionCount() > 0 && seen(*t)) items.push_back({depthOf(*t), nullptr, t});
  if (items.empty()) return;
  // Stable, so objects at equal depth keep the order they were gathered in and do not swap from
  // frame to frame.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });

  vertices_.clear();
  ranges_.clear();
  for (const Item& item : items) {
    if (item.system) {
      const Texture* texture = item.system->texture.get();
      AddParticles(*item.system, view, texture ? textures.Get(texture) : textures.softDot());
    } else {
      AddTrail(*item.trail, view, textures.Get(item.trail->texture.get()));
    }
  }
  // Items can still yield no vertices, for example a trail with a single point.
  if (vertices_.empty()) return;

  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  program_.Use();
  program_.Set("uViewProjection", view.viewProjection);
  program_.Set("uCameraPosition", view.position);
  program_.Set("uFog", Vec4(lighting.fogStart, lighting.fogEnd, lighting.fog ? 1.0f : 0.0f, 0));
  glEnable(GL_DEPTH_TEST);
  // Depth is tested but not written: solid geometry hides effects, while effects do not cut holes
  // into each other.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);
  for (const Range& r : ranges_) {
    const bool additive = r.blend == BlendMode::Additive;
    if (additive)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Additive light fades to black in fog, because adding the fog colour would brighten what lies
    // behind.
    program_.Set("uFogTarget", additive ? Vec3(0) : lighting.fogColor);
    glBindTexture(GL_TEXTURE_2D, r.texture);
    DrawArrays(GL_TRIANGLES, r.first, r.count);
  }
  glDisable(GL_BLEND);
  // Later passes need depth writes back on, and glClear of the depth buffer obeys this mask too.
  glDepthMask(GL_TRUE);
}

}  // namespace gw::gl
