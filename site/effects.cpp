// The site effects: dust in a volume, the speed-driven spray, the texture scrollers and the
// spinning part.
#include "site/effects.h"

#include <cmath>
#include <string>

namespace {

// Drives scene details from trigger contacts, vehicle speed and game time. Tagged objects entering
// or leaving a volume switch the dust and the spray on and off, while the spray's particle limits
// and the chain's texture offset are recomputed from the current speed on each Update. Start
// reports unset references once; the later callbacks test them again and silently skip what is
// absent.
void ReportMissing(const gw::Component& c, const char* type, const char* field) {
  gw::LogError(c.gameObject().Path() + " (" + type + "): \"" + field + "\" is not set");
}

int NearestEven(double v) { return static_cast<int>(std::nearbyint(v)); }  // default mode: ties to even

}  // namespace

// --- EnanleDustEffect --------------------------------------------------------------------------

void EnanleDustEffect::Describe(gw::Fields& f) { f("objectEnable", objectEnable); }

void EnanleDustEffect::Start() {
  if (!objectEnable) ReportMissing(*this, kTypeName, "objectEnable");
}

void EnanleDustEffect::OnTriggerStay(gw::Collider& other) {
  if (!other.gameObject().CompareTag(kDustTag)) return;
  if (gw::GameObject* dust = objectEnable.get()) dust->SetActive(true);
}

void EnanleDustEffect::OnTriggerExit(gw::Collider& other) {
  if (!other.gameObject().CompareTag(kDustTag)) return;
  // This hides the dust even if another tagged object is still inside; that object's next
  // OnTriggerStay shows it again.
  if (gw::GameObject* dust = objectEnable.get()) dust->SetActive(false);
}

// --- ParticalHandler ---------------------------------------------------------------------------

SprayCounts ParticalHandler::CountsAt(float s) {
  // The negated comparison also sends NaN to zero counts, which must not reach the integer cast. A
  // speed of 2.125 gives 255 main particles and, from 42.5, 42 secondary ones.
  if (!(s > kMinSpeed)) return {};
  return {NearestEven(double(s) * kMainPerSpeed), NearestEven(double(s) * kSecondaryPerSpeed)};
}

void ParticalHandler::Describe(gw::Fields& f) {
  f("particleSystem", particleSystem);
  f("par1", par1);
  f("par2", par2);
  f("cantroller", cantroller);
}

void ParticalHandler::Start() {
  if (!particleSystem) ReportMissing(*this, kTypeName, "particleSystem");
  if (!par1) ReportMissing(*this, kTypeName, "par1");
  if (!par2) ReportMissing(*this, kTypeName, "par2");
  if (!cantroller) ReportMissing(*this, kTypeName, "cantroller");
}

void ParticalHandler::Update() {
  const gw::VehicleController* vehicle = cantroller.get();
  if (!vehicle) return;  // reported on the first run
  const SprayCounts counts = CountsAt(vehicle->speed());
  // Only the limits change here; whether the systems are active is decided by the trigger
  // callbacks.
  if (gw::ParticleSystem* p = particleSystem.get()) p->maxParticles = counts.main;
  for (gw::ParticleSystem* p : {par1.get(), par2.get()})
    if (p) p->maxParticles = counts.secondary;
}

void ParticalHandler::OnTriggerEnter(gw::Collider& other) {
  if (!other.gameObject().CompareTag(kAreaTag)) return;
  // Activation comes before Play so that the main system is started on an active object, and
  // OnTriggerExit mirrors the order. par1 and par2 are only activated, with no Play call of their
  // own.
  for (gw::ParticleSystem* p : {particleSystem.get(), par1.get(), par2.get()})
    if (p) p->gameObject().SetActive(true);
  if (gw::ParticleSystem* p = particleSystem.get()) p->Play();
}

void ParticalHandler::OnTriggerExit(gw::Collider& other) {
  if (!other.gameObject().CompareTag(kAreaTag)) return;
  if (gw::ParticleSystem* p = particleSystem.get()) p->Stop();
  for (gw::ParticleSystem* p : {particleSystem.get(), par1.get(), par2.get()})
    if (p) p->gameObject().SetActive(false);
}

// --- the texture scrollers ---------------------------------------------------------------------

void TextureScroller::Describe(gw::Fields& f) {
  f("scrollSpeedmove", scrollSpeedmove);
  f("meshrenderer", meshrenderer);
}

void TextureScroller::Start() {
  // This replaces whatever Describe read into the field, so a renderer set there does not last
  // past the first run.
  meshrenderer = GetComponent<gw::MeshRenderer>();
  if (!meshrenderer)
    gw::LogError(gameObject().Path() + " (" + std::string(Type().name) + "): no MeshRenderer on the object to scroll");
}

void TextureScroller::ScrollTo(double u) {
  if (gw::MeshRenderer* r = meshrenderer.get()) r->material().SetTextureOffset(kTextureProperty, gw::Vec2(float(u), 0));
}

// The product stays in double until ScrollTo narrows it to float. At 0.5 widths per second, 3
// seconds give an offset of 1.5.
void AnimationOffSet::Update() { ScrollTo(gw::Time::time * double(scrollSpeedmove)); }

void ChainHandler::Describe(gw::Fields& f) {
  TextureScroller::Describe(f);
  f("cantroller", cantroller);
}

void ChainHandler::Start() {
  // The base Start fetches the renderer that ScrollTo writes to, so an override has to call it.
  TextureScroller::Start();
  if (!cantroller) ReportMissing(*this, kTypeName, "cantroller");
}

void ChainHandler::Update() {
  const gw::VehicleController* vehicle = cantroller.get();
  if (!vehicle) return;  // reported on the first run
  // At time 100, speed 4 gives offset 100 and speed 5 gives 125, so the jump for the same change
  // of speed grows with elapsed time.
  ScrollTo(gw::Time::time * double(vehicle->speed()) * kSpeedFactor);
}
