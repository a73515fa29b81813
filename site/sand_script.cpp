// The bucket's sand load: scooping from a heap, the two pours into a truck body and the load
// bar's half-full notice and win.
#include "site/sand_script.h"

#include "engine/tween/tween.h"
#include "mission/game_play_script.h"

void SandScript::Describe(gw::Fields& f) {
  f("filler", filler);
  f("halfFill", halfFill);
  f("completeFill", completeFill);
  f("sandParticles", sandParticles);
  f("SandObject", SandObject);
  f("sandrendrer", sandrendrer);
}

void SandScript::Methods(gw::MethodTable<SandScript>& m) {
  m("HideSand", &SandScript::HideSand);
  m("fillar", &SandScript::fillar);
}

void SandScript::OnTriggerEnter(gw::Collider& other) {
  const gw::GameObject& c = other.gameObject();
  if (c.CompareTag(kHeapTag)) Scoop();
  // The first pour makes no check that the bucket holds a load.
  if (c.CompareTag(kTruckBodyTag) && !halfFill) {
    StartPour({kFirstPourEmptySeconds, "HideSand", kHalfPileScale, true, 0.5f});
    return;
  }
  // The second pour needs a load; its bucket sand shrinks for 10 s and stays enabled, and its
  // bar runs from 0.5 to f + 1, held at 1 by the clamp from the midpoint on.
  if (halfFill && c.CompareTag(kTruckBodyTag) && !completeFill) {
    const gw::MeshRenderer* sand = refs_.Get(*this, sandrendrer, "sandrendrer");
    if (sand && sand->enabled()) StartPour({kSecondPourEmptySeconds, "", kFullPileScale, false, 1.0f});
  }
}

void SandScript::Scoop() {
  gw::MeshRenderer* sand = refs_.Get(*this, sandrendrer, "sandrendrer");
  if (!sand) return;
  sand->SetEnabled(true);
  gw::Tween::Scale(sand->gameObject(), kLoadedScale, kScoopSeconds);
}

void SandScript::StartPour(const Pour& pour) {
  if (gw::GameObject* stream = refs_.Get(*this, sandParticles, "sandParticles")) stream->SetActive(true);
  if (gw::MeshRenderer* sand = refs_.Get(*this, sandrendrer, "sandrendrer"))
    gw::Tween::Scale(sand->gameObject(), gw::Vec3(0), pour.emptySeconds, pour.whenEmpty);
  if (gw::GameObject* pile = refs_.Get(*this, SandObject, "SandObject"))
    gw::Tween::Scale(*pile, pour.pileScale, kPileSeconds);
  if (const gw::Image* bar = refs_.Get(*this, filler, "filler")) {
    const float f = bar->fillAmount;
    gw::Tween::Value(*this, pour.fromBar ? f : 0.5f, f + pour.rise, kBarSeconds, "fillar");
  }
}

void SandScript::HideSand() {
  if (gw::MeshRenderer* sand = refs_.Get(*this, sandrendrer, "sandrendrer")) sand->SetEnabled(false);
}

void SandScript::fillar(float val) {
  gw::Image* bar = refs_.Get(*this, filler, "filler");
  if (!bar) return;
  bar->fillAmount = val;
  const float stored = bar->fillAmount;
  if (stored == 0.5f && !halfFill) {
    halfFill = true;
    if (gw::GameObject* stream = refs_.Get(*this, sandParticles, "sandParticles")) stream->SetActive(false);
    gw::LogLine("Half Filled Here");
    if (GamePlayScript* controller = refs_.Controller(*this)) controller->ShowText("Fill Again...");
  }
  if (stored == 1.0f && !completeFill) {
    completeFill = true;
    gw::LogLine("Complete  Filled Here");
    if (GamePlayScript* controller = refs_.Controller(*this)) controller->ShowGameComplete();
  }
}
