// The soft surface: a new furrow per bucket entry that follows the bucket just above the
// ground, the spray, and in a mission the progress bar that fills while the vehicle moves.
#include "site/mud_script.h"

#include "mission/game_play_script.h"

void SoftSurface::OnTriggerEnter(gw::Collider& other) {
  if (!other.gameObject().CompareTag(kBucketTag)) return;
  const gw::TrailRenderer* furrow = refs_.Get(*this, trailObj, "trailObj");
  if (!furrow) return;
  // Earlier furrows stay in the scene; the copy stands where the template is.
  gw::GameObject* copy = gw::Instantiate(furrow->gameObject());
  copy->SetActive(true);
  trail = copy->GetComponent<gw::TrailRenderer>();
}

void SoftSurface::OnTriggerStay(gw::Collider& other) {
  if (!other.gameObject().CompareTag(kBucketTag)) return;
  gw::TrailRenderer* furrow = trail.get();
  if (!furrow) return;
  const gw::Vec3 bucket = other.gameObject().transform().position();
  const float ground = transform().position().y;
  furrow->transform().SetPosition(gw::Vec3(bucket.x, ground + kFurrowLift, bucket.z));
  furrow->emitting = true;
  if (gw::ParticleSystem* spray = refs_.Get(*this, particles, "particles")) spray->Play();
  Worked();
}

void SoftSurface::OnTriggerExit(gw::Collider& other) {
  if (!other.gameObject().CompareTag(kBucketTag)) return;
  gw::TrailRenderer* furrow = trail.get();
  if (!furrow) return;
  furrow->emitting = false;
  if (gw::ParticleSystem* spray = refs_.Get(*this, particles, "particles")) spray->Stop();
}

void MudScript::Describe(gw::Fields& f) {
  f("trailObj", trailObj);
  f("trail", trail);
  f("filler", filler);
  f("rb", rb);
  f("particles", particles);
  f("complete", complete);
}

void MudScript::Worked() {
  gw::Image* bar = refs_.Get(*this, filler, "filler");
  if (!bar) return;
  const gw::Rigidbody* body = refs_.Get(*this, rb, "rb");
  if (body && glm::length(body->velocity()) > kMinSpeed) bar->fillAmount += kPerTick;
  if (float(bar->fillAmount) == 1.0f && !complete) {
    complete = true;
    if (GamePlayScript* controller = refs_.Controller(*this)) controller->ShowGameComplete();
  }
}

void MudScriptFreeMode::Describe(gw::Fields& f) {
  f("trailObj", trailObj);
  f("trail", trail);
  f("rb", rb);
  f("particles", particles);
}
