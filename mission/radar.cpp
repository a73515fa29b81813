// The radar rig's frame (follow, heading, marker or edge marker by distance), marker building
// and removal, and the vehicles' registration.
#include "mission/radar.h"

#include <cmath>

#include "shell/scene_refs.h"

namespace {

// Puts a marker on the layer the radar camera sees, or on the one no camera draws.
void ShowOnRadar(gw::GameObject* marker, bool shown) {
  if (marker) marker->layer = gw::LayerFromName(shown ? "Radar" : "Invisible");
}

// The body's heading only: the rotation with its x and z parts dropped, made whole again.
gw::Quat HeadingOf(gw::Quat body) {
  const float length = std::sqrt(body.w * body.w + body.y * body.y);
  gw::Quat heading(1, 0, 0, 0);
  if (length < 1e-6f) return heading;  // turned exactly upside down: no heading to keep
  heading.w = body.w / length;
  heading.y = body.y / length;
  return heading;
}

}  // namespace

// --- RadarScript ---------------------------------------------------------------------------------

void RadarScript::Describe(gw::Fields& f) {
  f("radarPrefab", radarPrefab);
  f("switchDistance", switchDistance);
  f("Arrow", Arrow);
  f("radarObjecs", radarObjecs);
  f("borderObjects", borderObjects);
}

void RadarScript::Methods(gw::MethodTable<RadarScript>& m) {
  m("creatRadarObjects", &RadarScript::creatRadarObjects);
  m("ChangeTrackedObjects", &RadarScript::ChangeTrackedObjects);
}

void RadarScript::Statics(gw::Fields& f) {
  f("trackedObjects", trackedObjects);
  f("helpTransform", helpTransform);
}

void RadarScript::ResetStatics() {
  instance = nullptr;
  trackedObjects = nullptr;
  helpTransform = nullptr;
}

void RadarScript::Awake() {
  instance = this;
  ReportUnsetRefs(*this);
  gw::LogLine("Radar Active");
}

void RadarScript::Update() {
  gw::Transform* help = helpTransform.get();
  if (!help) return;  // no vehicle has registered yet
  transform().SetPosition(help->position());
  if (gw::GameObject* arrow = Arrow.get())
    if (gw::Transform* body = help->parent()) arrow->transform().SetRotation(HeadingOf(body->rotation()));
  if (!trackedObjects) return;

  for (size_t i = 0; i < radarObjecs.size(); ++i) {
    gw::GameObject* marker = radarObjecs[i].get();
    if (!marker) continue;
    gw::GameObject* edge = i < borderObjects.size() ? borderObjects[i].get() : nullptr;
    const gw::Vec3 target = marker->transform().position();
    const bool beyond = glm::distance(target, help->position()) > switchDistance;
    if (beyond) {
      help->LookAt(target);
      if (edge) edge->transform().SetPosition(transform().position() + switchDistance * help->forward());
    }
    ShowOnRadar(edge, beyond);
    ShowOnRadar(marker, !beyond);
  }
}

void RadarScript::creatRadarObjects() {
  radarObjecs.clear();
  borderObjects.clear();
  gw::GameObject* destination = trackedObjects.get();
  gw::GameObject* prefab = radarPrefab.get();
  if (!destination || !prefab) {
    gw::LogError(gameObject().Path() + " (RadarScript): creatRadarObjects needs a destination and \"radarPrefab\"");
    return;
  }
  // Flat on the map: 90 degrees about X. The destination's quaternion y and z go in as degrees,
  // which keeps the marker within a degree of unturned about Y and Z.
  const gw::Quat q = destination->transform().rotation();
  const gw::Quat flat = gw::QuatFromEuler(gw::Vec3(90, q.y, q.z));
  const gw::Vec3 at = destination->transform().position();
  for (auto* list : {&radarObjecs, &borderObjects}) {
    gw::GameObject* copy = gw::Instantiate(*prefab, at, flat);
    copy->SetActive(true);
    list->push_back(copy);
  }
}

void RadarScript::ChangeTrackedObjects() {
  for (auto* list : {&radarObjecs, &borderObjects}) {
    for (const auto& marker : *list)
      if (marker) gw::Destroy(marker.get());
    list->clear();
  }
}

// --- RadarObjectScript -----------------------------------------------------------------------------

void RadarObjectScript::Describe(gw::Fields& f) {
  f("helpTrans", helpTrans);
  f("targetObjs", targetObjs);
}

void RadarObjectScript::Start() {
  gw::LogLine("RadarObjectScript");
  ReportUnsetRefs(*this);
  RadarScript::helpTransform = helpTrans;
  RadarScript::trackedObjects = targetObjs;
  if (RadarScript* radar = RadarScript::instance.get())
    radar->creatRadarObjects();
  else
    gw::LogError(gameObject().Path() + " (RadarObjectScript): the scene has no RadarScript");
  if (gw::GameObject* target = targetObjs.get()) target->SetActive(true);
}

void RadarObjectScript::Update() { RadarScript::helpTransform = helpTrans; }
