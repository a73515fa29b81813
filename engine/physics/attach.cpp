// Colliders and wheels joining and leaving the world: the body each belongs to, the objects of
// statics and triggers, and the per-step check of their fields and poses.
#include <algorithm>

#include "engine/physics/physics_internal.h"

namespace gw::detail {
namespace {

// Registering and attaching are separate states: Add lists a component and queues it as pending,
// and Attach later places it under the body it is given. A solid collider on a body becomes a part
// of that body and marks it dirty for a rebuild, while statics and triggers get a Bullet object of
// their own. The two Sync passes compare cached versions and fields with the live ones and update
// what differs. The registered lists keep no order, because a removal moves the last entry into
// the gap.
template <class T>
void SwapRemove(std::vector<T*>& list, size_t index) {
  T* last = list.back();
  list[index] = last;
  // The moved entry's stored index must follow it, or its own removal later would take out another
  // entry.
  PhysicsWorld::S(*last).listIndex = index;
  list.pop_back();
}

Pose WorldPose(const Transform& t) { return {t.position(), t.rotation()}; }

// A static's or trigger's pose: its own, or its body's (from the Transform, which is
// authoritative between the write-back and the next step) with the collider's placement on it.
Pose OwnPose(const ColliderState& s) {
  const Pose at = s.body ? WorldPose(s.body->transform()) * s.placement.pose : s.placement.pose;
  return at * s.shape.offset;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Joining and leaving

void PhysicsWorld::Add(Collider& c) {
  ColliderState& s = S(c);
  if (s.registered) return;
  s.registered = true;
  s.listIndex = colliders_.size();
  colliders_.push_back(&c);
  pendingColliders_.push_back(&c);
  structureDirty_ = true;
}

void PhysicsWorld::Remove(Collider& c) {
  ColliderState& s = S(c);
  if (!s.registered) return;
  Detach(c);
  s.registered = false;
  SwapRemove(colliders_, s.listIndex);
  // A collider disabled before a flush attached it is still queued, and its pointer must not
  // outlive it there.
  std::erase(pendingColliders_, &c);
}

void PhysicsWorld::Add(Rigidbody& rb) {
  BodyState& b = S(rb);
  if (b.registered) return;
  GameObject& go = rb.gameObject();
  // One Rigidbody per object: the ignored one stays unregistered, so its Remove returns early and
  // leaves the first one's map entry alone.
  if (!bodyOf_.try_emplace(&go, &rb).second) {
    LogError("Rigidbody on '" + go.Path() + "': the object has an enabled Rigidbody already; this one is ignored");
    return;
  }
  b.registered = true;
  b.listIndex = bodies_.size();
  bodies_.push_back(&rb);
  MarkDirty(b);
  // Objects below may hold colliders and wheels that until now resolved to static or to a body
  // higher up.
  pendingSubtrees_.emplace_back(&go);
}

void PhysicsWorld::Remove(Rigidbody& rb) {
  BodyState& b = S(rb);
  if (!b.registered) return;
  b.registered = false;
  // Out of the map before its colliders are resolved again, so that ResolveBody cannot return this
  // body.
  bodyOf_.erase(&rb.gameObject());
  SwapRemove(bodies_, b.listIndex);
  if (b.rigid) RemoveObject(b.rigid.get());
  // Its colliders and wheels find their place again at the next flush: static, or a body above.
  for (Collider* c : std::vector(b.actor.parts)) {
    // Detach erases from b.actor.parts, which is why the loop walks a copy; the two loops below do
    // the same.
    Detach(*c);
    pendingColliders_.push_back(c);
  }
  for (Collider* c : std::vector(b.triggers)) {
    Detach(*c);
    pendingColliders_.push_back(c);
  }
  for (WheelCollider* w : std::vector(b.wheels)) {
    DetachWheel(*w);
    pendingWheels_.push_back(w);
  }
  // Freed only after the detaches, because Detach reaches MarkDirty, which still hands b.rigid to
  // RemoveObject.
  b.rigid.reset();
  b.compound.reset();
  b.actor = Actor{};
  b.dirty = true;
  b.movePosition.reset();
  b.moveRotation.reset();
  structureDirty_ = true;
}

void PhysicsWorld::Add(WheelCollider& w) {
  WheelState& s = S(w);
  if (s.registered) return;
  s.registered = true;
  s.listIndex = wheels_.size();
  wheels_.push_back(&w);
  pendingWheels_.push_back(&w);
  structureDirty_ = true;
}

void PhysicsWorld::Remove(WheelCollider& w) {
  WheelState& s = S(w);
  if (!s.registered) return;
  DetachWheel(w);
  s.registered = false;
  SwapRemove(wheels_, s.listIndex);
  std::erase(pendingWheels_, &w);
}

// The nearest registered body at t or above wins, so a body nested under another takes its own
// subtree. Null means there is none.
Rigidbody* PhysicsWorld::ResolveBody(const Transform& t) const {
  for (const Transform* x = &t; x; x = x->parent())
    if (auto it = bodyOf_.find(&x->gameObject()); it != bodyOf_.end()) return it->second;
  return nullptr;
}

Rigidbody* PhysicsWorld::ResolveBody(const Collider& c) const { return ResolveBody(c.transform()); }

void PhysicsWorld::MarkDirty(BodyState& b) {
  // Out of the world until rebuilt, so nothing reads a compound whose parts are changing.
  if (b.rigid) RemoveObject(b.rigid.get());
  b.dirty = true;
  structureDirty_ = true;
}

// ---------------------------------------------------------------------------------------------
// Colliders in the world

void PhysicsWorld::Attach(Collider& c, Rigidbody* body) {
  ColliderState& s = S(c);
  s.attached = true;
  s.body = body;
  s.trigger = c.isTrigger;
  s.seenVersion = c.transform().poseVersion();
  s.placement = body ? RelativePlacement(c.transform(), body->transform()) : WorldPlacement(c.transform());
  // The last argument is true only for a solid part of a body. SyncColliders must build its key
  // the same way, or the keys would differ and the shape be rebuilt without a change.
  s.key = KeyOf(c, s.placement.scale, body && !s.trigger);
  s.shape = BuildShape(c, s.key);
  s.friction = c.friction;
  s.bounciness = c.bounciness;
  // A solid part gets no object of its own; SyncColliders later takes a null s.object to mean a
  // part of a body.
  if (body && !s.trigger) {
    BodyState& b = S(*body);
    b.actor.parts.push_back(&c);
    MarkDirty(b);
    return;
  }
  // A trigger is listed on its body so that removing the body can detach it, but it takes no part
  // in the body's shape.
  if (body) S(*body).triggers.push_back(&c);
  CreateOwnObject(c);
}

void PhysicsWorld::Detach(Collider& c) {
  ColliderState& s = S(c);
  if (!s.attached) return;
  contacts_.Forget(s.id);
  if (s.object) {
    RemoveObject(s.object.get());
    s.object.reset();
    s.actor = Actor{};
    // Goes by the cached role, not c.isTrigger, which has already changed when SyncColliders
    // reattaches for a new role.
    if (s.trigger) std::erase(triggers_, &c);
  }
  if (s.body) {
    BodyState& b = S(*s.body);
    if (s.trigger) {
      std::erase(b.triggers, &c);
    } else {
      std::erase(b.actor.parts, &c);
      MarkDirty(b);
    }
  }
  s.attached = false;
  s.body = nullptr;
  // The shape goes last, once the object or body that used it has left the world.
  s.shape = BuiltShape{};
}

void PhysicsWorld::Reattach(Collider& c) {
  Detach(c);
  Attach(c, ResolveBody(c));
}

void PhysicsWorld::CreateOwnObject(Collider& c) {
  ColliderState& s = S(c);
  s.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *s.object;
  o.setCollisionShape(s.shape.shape.get());
  s.actor = Actor{s.trigger ? ActorKind::Trigger : ActorKind::Static, &o, {&c}, false, false, s.body};
  // Bullet keeps this raw address and the shape's, so s.actor must not move, and s.shape must not
  // be freed while the object is in use.
  o.setUserPointer(&s.actor);
  // Static for Bullet even on a moving body: its transform is set from outside, not simulated.
  // CF_NO_CONTACT_RESPONSE lets a trigger overlap without pushing.
  o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                      (s.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
  o.setFriction(c.friction);
  o.setRestitution(c.bounciness);
  // Not "active": statics never wake, and their boxes update only when they move.
  o.setActivationState(ISLAND_SLEEPING);
  o.setWorldTransform(ToBt(OwnPose(s)));
  // The mask -1 has every bit set, for a trigger on a body. ~kStaticGroup leaves out the object's
  // own group, so statics and standing triggers do not pair with each other.
  AddObject(&o, s.body ? kBodyGroup : kStaticGroup, s.body ? -1 : ~kStaticGroup);
  if (s.trigger) triggers_.push_back(&c);
}

void PhysicsWorld::PlaceOwnObject(Collider& c) {
  ColliderState& s = S(c);
  s.object->setWorldTransform(ToBt(OwnPose(s)));
  dynamics().updateSingleAabb(s.object.get());
  if (!s.trigger) MarkChanged(s.actor);
}

// Checks role, body, shape, material and pose in that order. A change in one of the first three
// ends the collider's turn, since its rebuild also places it; a material change goes on to the
// pose check.
void PhysicsWorld::SyncColliders() {
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider& c = *colliders_[i];
    ColliderState& s = S(c);
    if (!s.attached) continue;
    if (c.isTrigger != s.trigger) {
      Reattach(c);  // a new role: its pairs end silently
      continue;
    }
    bool moved = false;
    if (const uint64_t v = c.transform().poseVersion(); v != s.seenVersion) {
      s.seenVersion = v;
      if (ResolveBody(c) != s.body) {
        Reattach(c);  // re-parented under another body, or out from under one
        continue;
      }
      const Placement p =
          s.body ? RelativePlacement(c.transform(), s.body->transform()) : WorldPlacement(c.transform());
      // A new version only says that something may have changed. A collider whose placement on its
      // body is still equal does not count as moved.
      moved = !(p == s.placement);
      s.placement = p;
    }
    if (const ShapeKey key = KeyOf(c, s.placement.scale, s.body && !s.trigger); !(key == s.key)) {
      // A new shape keeps the collider's pairs: a growing trigger does not enter again.
      s.key = key;
      if (!s.object) {
        // Marked first, so the body leaves the world while the old shape still exists.
        MarkDirty(S(*s.body));
        s.shape = BuildShape(c, key);
        continue;
      }
      // The object leaves the world around the swap so that Bullet keeps nothing made for the old
      // shape. Without a call to contacts_.Forget, the recorded pairs stay.
      RemoveObject(s.object.get());
      s.shape = BuildShape(c, key);
      s.object->setCollisionShape(s.shape.shape.get());
      s.object->setWorldTransform(ToBt(OwnPose(s)));
      AddObject(s.object.get(), s.body ? kBodyGroup : kStaticGroup, s.body ? -1 : ~kStaticGroup);
      continue;
    }
    if (c.friction != s.friction || c.bounciness != s.bounciness) {
      s.friction = c.friction;
      s.bounciness = c.bounciness;
      btCollisionObject* o = s.object.get();
      // A body takes its material from its first part; a change on another part is only recorded.
      // A dirty body is left to its rebuild.
      if (!o && !S(*s.body).dirty && S(*s.body).actor.parts.front() == &c) o = S(*s.body).rigid.get();
      if (o) {
        o->setFriction(c.friction);
        o->setRestitution(c.bounciness);
      }
    }
    if (!moved) continue;
    if (s.object) {
      PlaceOwnObject(c);
      continue;
    }
    // An animated part of a body (a bucket, a bed): its piece of the compound follows.
    BodyState& b = S(*s.body);
    if (b.dirty) continue;  // the rebuild places every part
    // Without a compound there is no child transform to update, so the body has to be rebuilt.
    if (!b.actor.compound) {
      MarkDirty(b);
      continue;
    }
    const auto& parts = b.actor.parts;
    // Child i of the compound is parts[i]. Attach and Detach mark the body dirty when they change
    // the list, which keeps the two in step.
    const int index = int(std::find(parts.begin(), parts.end(), &c) - parts.begin());
    b.compound->updateChildTransform(index, ToBt(PartPose(b, s)));
    // A sleeping body would not react to its part's new place.
    b.rigid->activate();
    MarkChanged(b.actor);
  }
}

// ---------------------------------------------------------------------------------------------
// Wheels

void PhysicsWorld::AttachWheel(WheelCollider& w, Rigidbody* body) {
  // Detaching first keeps the wheel from being listed twice, and clears ground contact left from
  // the old body.
  DetachWheel(w);
  WheelState& s = S(w);
  s.body = body;
  s.seenVersion = w.transform().poseVersion();
  // The suspension starts at its full length.
  s.length = w.suspensionDistance;
  if (!body) return;
  S(*body).wheels.push_back(&w);
  s.mount = RelativePlacement(w.transform(), body->transform());
}

void PhysicsWorld::DetachWheel(WheelCollider& w) {
  WheelState& s = S(w);
  if (s.body) std::erase(S(*s.body).wheels, &w);
  s.body = nullptr;
  s.grounded = false;
  s.ground = nullptr;
}

void PhysicsWorld::SyncWheels() {
  for (WheelCollider* w : wheels_) {
    WheelState& s = S(*w);
    const uint64_t v = w->transform().poseVersion();
    if (v == s.seenVersion) continue;
    s.seenVersion = v;
    if (Rigidbody* body = ResolveBody(w->transform()); body != s.body)
      AttachWheel(*w, body);
    else if (body)
      s.mount = RelativePlacement(w->transform(), body->transform());
  }
}

}  // namespace gw::detail
