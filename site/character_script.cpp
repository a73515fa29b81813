// The pedestrians that freeze when the player's vehicle hits them, and the collision relay
// from a part to its owner.
#include "site/character_script.h"

#include "engine/render/render.h"
#include "shell/scene_refs.h"

void CharacterScript::OnCollisionEnter(gw::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag(kPlayerTag)) return;
  if (auto* box = GetComponent<gw::BoxCollider>()) box->SetEnabled(false);
  if (auto* animator = GetComponent<gw::Animator>()) animator->SetEnabled(false);
}

void ParentScript::CollisionDetected(ChildScript&) { gw::LogLine("child collided"); }

void ChildScript::Awake() { ReportUnsetRefs(*this); }

void ChildScript::OnCollisionEnter(gw::Collision&) {
  // An unset owner was reported when the part woke.
  if (ParentScript* parent = parentScript.get()) parent->CollisionDetected(*this);
}
