// TrailRenderer: world points recorded from the Transform while emitting, aged out after `time`
// seconds of scaled time, with width and colour from head to tail.
#include "engine/render/render_internal.h"

namespace gw {

// Keeps a time-stamped path behind a moving object and turns each point's age into width and
// colour. Advance drops old points and adds new ones; NormalizedAge gives 0 for a point just
// recorded and 1 at expiry, and WidthAt and ColorAt blend by that number. With time at 0 or less
// the age is 1, which avoids the division.
float TrailRenderer::NormalizedAge(const TrailPoint& p) const {
  return time > 0 ? float(Time::time - p.birth) / time : 1.0f;
}
float TrailRenderer::WidthAt(float normalizedAge) const { return glm::mix(startWidth, endWidth, normalizedAge); }
Color TrailRenderer::ColorAt(float normalizedAge) const { return glm::mix(startColor, endColor, normalizedAge); }

void TrailRenderer::Clear() { points_.clear(); }

void TrailRenderer::Advance() {
  const double now = Time::time;
  // Points are added in time order, so the expired ones form a prefix.
  size_t expired = 0;
  while (expired < points_.size() && now - points_[expired].birth >= double(time)) ++expired;
  points_.erase(points_.begin(), points_.begin() + long(expired));
  // Existing points still age out after emitting stops.
  if (!emitting) return;
  const Vec3 here = transform().position();
  if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance)
    points_.push_back({here, now});
}

void TrailRenderer::Describe(Fields& f) {
  f("emitting", emitting);
  f("time", time);
  f("startWidth", startWidth);
  f("endWidth", endWidth);
  f("minVertexDistance", minVertexDistance);
  f("startColor", startColor);
  f("endColor", endColor);
  f("texture", texture);
}

void TrailRenderer::Methods(MethodTable<TrailRenderer>& m) { m("Clear", &TrailRenderer::Clear); }

void TrailRenderer::OnEnable() { render_detail::Join(render_detail::GetLists().trails, this); }
void TrailRenderer::OnDisable() { render_detail::Leave(render_detail::GetLists().trails, this); }

}  // namespace gw
