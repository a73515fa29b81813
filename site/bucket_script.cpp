// Loose lumps: a bucket's touch leaves a puff of sand 0.3 above the lump, counts the lump in a
// mission and removes it at the end of the frame.
#include "site/bucket_script.h"

#include "mission/game_play_script.h"

void LooseLump::Describe(gw::Fields& f) { f("sandParticles", sandParticles); }

void LooseLump::OnTriggerEnter(gw::Collider& other) {
  if (!other.gameObject().CompareTag(kBucketTag)) return;
  const gw::Transform& lump = transform();
  if (const gw::GameObject* puff = refs_.Get(*this, sandParticles, "sandParticles")) {
    gw::GameObject* copy = gw::Instantiate(*puff, lump.position(), lump.rotation());
    copy->transform().SetPosition(lump.position() + gw::Vec3(0, kPuffRise, 0));
    copy->SetActive(true);  // the template may wait inactive in the scene
  }
  Counted();
  gw::Destroy(&gameObject());
}

void BucketScript::Counted() {
  if (GamePlayScript* controller = refs_.Controller(*this)) controller->SandFun();
}
