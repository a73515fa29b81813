// The site's small contact watchers: pedestrians that freeze when the player's vehicle hits
// them, the relay from a part's collision to its owner, and the inert ground marker.
#pragma once

#include "engine/core/core.h"
#include "engine/physics/physics.h"

// A pedestrian: hit by the "Player", it stops animating and its box collider stops blocking.
class CharacterScript : public gw::Component {
  GW_COMPONENT(CharacterScript)
 public:
  static constexpr const char* kPlayerTag = "Player";
  void OnCollisionEnter(gw::Collision& collision) override;
};

class ChildScript;

// The owner of parts that report their collisions.
class ParentScript : public gw::Component {
  GW_COMPONENT(ParentScript)
 public:
  // A child part collided; only logged.
  void CollisionDetected(ChildScript& childScript);
};

// A part that tells its owner when it collides.
class ChildScript : public gw::Component {
  GW_COMPONENT(ChildScript)
 public:
  gw::Ref<ParentScript> parentScript;

  void Describe(gw::Fields& f) override { f("parentScript", parentScript); }
  void Awake() override;
  void OnCollisionEnter(gw::Collision& collision) override;
};

// Marks an object as ground in the scene; it reacts to nothing.
class GroundScript : public gw::Component {
  GW_COMPONENT(GroundScript)
 public:
  void Start() override {}
  void OnTriggerEnter(gw::Collider&) override {}
};
