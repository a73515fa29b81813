// The road segments: their layers, the reports to the machines' counters and the layer moves
// while a machine part is over them.
#include "site/road_segments.h"

#include <string>

#include "site/road_counters.h"
#include "site/site_refs.h"

// `index` counts from 0 but the message counts from 1, so a missing Layer(1) is reported as child
// number 2.
gw::Ref<gw::Transform> RoadSegment::Layer(size_t index) const {
  const gw::Transform& self = transform();
  if (index < self.childCount()) return self.GetChild(index);
  site_refs::ContentError(*this, "needs a layer child number " + std::to_string(index + 1));
  return nullptr;
}

void RoadSegment::MissingCounter(std::string_view counterType) const {
  site_refs::ContentError(*this, "the scene has no " + std::string(counterType) + " to report to");
}

// The 0 for a missing layer lies below IncreaseSand's kTop and above kLooseBottom, so callers test
// the reference before they trust a height.
float RoadSegment::Height(const gw::Ref<gw::Transform>& layer) { return layer ? layer->localPosition().y : 0.0f; }

// Applies no limit of its own: callers compare the height first, so a layer can pass its limit by
// up to one step.
void RoadSegment::Lift(const gw::Ref<gw::Transform>& layer, float dy) {
  if (gw::Transform* t = layer.get()) {
    gw::Vec3 p = t->localPosition();
    p.y += dy;
    t->SetLocalPosition(p);
  }
}

// --- IncreaseSand ---------------------------------------------------------------------------

void IncreaseSand::Start() {
  child = Layer(0);
  col = GetComponent<gw::BoxCollider>();
  if (!col) site_refs::ContentError(*this, "needs a BoxCollider as its trigger volume");
}

// With neither counter in the scene the first branch runs, so the error names SandFillerScript.
void IncreaseSand::OnTriggerEnter(gw::Collider& other) {
  if (!other.CompareTag(kSpoutTag)) return;
  // A mission's sand thrower fills the job bar; the free-roam site has only the plain counter.
  if (SandFillerScript::Instance || !SandFillerFreeMode::Instance)
    Report<SandFillerScript>();
  else
    Report<SandFillerFreeMode>();
  StartCoroutine(MoveUp());
}

gw::Routine IncreaseSand::MoveUp() {
  while (child && Height(child) < kTop) {
    Lift(child, kRiseRate * gw::Time::deltaTime);
    // Tested right after the lift, so the volume goes off in the same step that reaches the top
    // and no further entries are counted. A layer that starts at or above kTop skips the loop and
    // keeps its volume on.
    if (Height(child) >= kTop && col) col->SetEnabled(false);
    co_await gw::WaitForSeconds{kStepWait};
  }
  co_await gw::NextFrame{};
}

// --- DescreaseSand --------------------------------------------------------------------------

void DescreaseSand::Start() {
  child1 = Layer(0);
  child2 = Layer(1);
}

// A pass counts whatever the layer heights are, even once the loose sand is down.
void DescreaseSand::OnTriggerEnter(gw::Collider& other) {
  if (other.CompareTag(kRollerTag)) Report<RoadRollerScript>();
}

void DescreaseSand::OnTriggerStay(gw::Collider& other) {
  // The loose sand gates both moves: once it is at or below kLooseBottom, the rolled surface stops
  // too, wherever it stands. With a dt of 0.02 one tick sinks the sand by 0.02 and raises the
  // surface by 0.016.
  if (!other.CompareTag(kRollerTag) || !child1 || Height(child1) <= kLooseBottom) return;
  const float dt = gw::Time::deltaTime;
  Lift(child1, -kSinkRate * dt);
  if (child2 && Height(child2) < kSurfaceTop) Lift(child2, kSurfaceRate * dt);
}

// --- IncreaseCement -------------------------------------------------------------------------

void IncreaseCement::Start() { child = Layer(0); }

void IncreaseCement::OnTriggerEnter(gw::Collider& other) {
  if (!other.CompareTag(kSpoutTag)) return;
  Report<ConcreateMachineController>();
  // Changes the segment's own tag; both handlers test the tag of `other`, so later entries still
  // report and the layer still rises.
  gameObject().tag = "Untagged";
}

void IncreaseCement::OnTriggerStay(gw::Collider& other) {
  if (other.CompareTag(kSpoutTag) && child && Height(child) < kTop) Lift(child, kRiseRate * gw::Time::deltaTime);
}
