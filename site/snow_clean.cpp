// Snow clearing: progress while the vehicle moves in the snow area, the win on a full bar, and
// the snow cover that thins with the bar.
#include "site/snow_clean.h"

#include <algorithm>

#include "mission/game_play_script.h"
#include "shell/scene_refs.h"
#include "site/site_refs.h"

namespace {

// The mission's job bar; a content error naming `who` when there is none.
gw::Ref<gw::Image> JobBar(const gw::Component& who) {
  GamePlayScript* controller = site_refs::MissionController(who);
  if (!controller) return nullptr;
  if (!controller->Stonefiller) site_refs::ContentError(who, "the mission controller has no job bar \"Stonefiller\"");
  return controller->Stonefiller;
}

}  // namespace

// --- SnowCleanScript ------------------------------------------------------------------------

void SnowCleanScript::Describe(gw::Fields& f) {
  f("ispark", ispark);
  f("isComplete", isComplete);
  f("filler", filler);
  f("val", val);
  f("rb", rb);
}

void SnowCleanScript::Start() {
  if (!rb) site_refs::ContentError(*this, "field \"rb\" needs a Rigidbody and is not set");
  filler = JobBar(*this);
}

void SnowCleanScript::Update() {
  if (!ispark || !rb || !filler) return;
  if (glm::length(rb->velocity()) > kMinSpeed) filler->fillAmount += val * gw::Time::deltaTime;
}

void SnowCleanScript::OnTriggerStay(gw::Collider& other) {
  gw::LogLine("stay");
  if (!other.CompareTag(kSnowTag)) return;
  ispark = true;
  if (!filler || float(filler->fillAmount) != 1.0f || isComplete) return;
  isComplete = true;
  if (GamePlayScript* controller = site_refs::MissionController(*this)) controller->ShowGameComplete();
}

void SnowCleanScript::OnTriggerExit(gw::Collider& other) {
  if (other.CompareTag(kSnowTag)) ispark = false;
}

// --- SnowCover ------------------------------------------------------------------------------

void SnowCover::Describe(gw::Fields& f) {
  f("snow", snow);
  f("bare", bare);
}

void SnowCover::Awake() {
  ReportUnsetRefs(*this);
  if (snow) fullHeight_ = snow->transform().localScale().y;
}

void SnowCover::Start() { bar_ = JobBar(*this); }

void SnowCover::LateUpdate() {
  if (!snow || !bar_) return;
  gw::Transform& t = snow->transform();
  gw::Vec3 s = t.localScale();
  s.y = fullHeight_ * std::max(bare, 1.0f - float(bar_->fillAmount));
  t.SetLocalScale(s);
}
