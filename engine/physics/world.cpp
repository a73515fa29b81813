// The Bullet world and the fixed step: bringing structure and poses in, wheels, the solver,
// poses out, then contact detection on the new poses and delivery.
#include <algorithm>

#include "engine/physics/physics_internal.h"

namespace gw::detail {
namespace {

// Triggers take no part in Bullet's narrowphase: their overlaps are tested exactly after the
// step (contacts.cpp). During a step's refresh only pairs with a moved object are recomputed.
class Dispatcher final : public btCollisionDispatcher {
 public:
  explicit Dispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) { setNearCallback(&Near); }
  bool onlyChanged = false;

  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if ((a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
    return btCollisionDispatcher::needsCollision(a, b);
  }

 private:
  static void Near(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
    if (static_cast<Dispatcher&>(d).onlyChanged) {
      const Actor* a = ActorOf(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject));
      const Actor* b = ActorOf(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
      if (!a->changed && !b->changed) return;
    }
    defaultNearCallback(pair, d, info);
  }
};

// Contacts are detected after each step, on the poses the step produced, so they can be
// reported right away; the next step then solves with them. Bullet's own detection at the
// start of a step is replaced by a refresh of what moved in between (teleports, animated
// parts) or, after objects joined or left, a full pass.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  enum class Detection { Full, Changed, None };
  Detection detection = Detection::Full;
  const std::vector<btCollisionObject*>* changed = nullptr;

  void performDiscreteCollisionDetection() override {
    switch (detection) {
      case Detection::Full:
        btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
        break;
      case Detection::Changed:
        RefreshChanged();
        break;
      case Detection::None:
        break;
    }
  }

  // Bullet damps and then predicts each body's next pose here, only to sweep its box for the
  // detection that follows; ours ran after the last step with that prediction (PredictPoses).
  void predictUnconstraintMotion(btScalar dt) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (!body->isStaticOrKinematicObject()) body->applyDamping(dt);
    }
  }

  // Boxes of moving bodies reach over the coming step, as Bullet sweeps them.
  void PredictPoses(btScalar dt) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
      btTransform ahead;
      body->predictIntegratedTransform(dt, ahead);
      body->setInterpolationWorldTransform(ahead);
    }
  }

 private:
  void RefreshChanged() {
    for (btCollisionObject* o : *changed) updateSingleAabb(o);
    computeOverlappingPairs();
    auto& d = static_cast<Dispatcher&>(*getDispatcher());
    d.onlyChanged = true;
    d.dispatchAllCollisionPairs(getPairCache(), getDispatchInfo(), &d);
    d.onlyChanged = false;
  }
};

}  // namespace

struct PhysicsWorld::Bullet {
  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

PhysicsWorld& PhysicsWorld::Get() {
  // Never destroyed: components freed at exit must not find their world gone.
  static PhysicsWorld* world = new PhysicsWorld();
  return *world;
}

PhysicsWorld::PhysicsWorld() { Reset(); }
PhysicsWorld::~PhysicsWorld() = default;

btDiscreteDynamicsWorld& PhysicsWorld::dynamics() { return bt_->world; }

void PhysicsWorld::Reset() {
  // App::Reset destroyed every object first, so every component has left already.
  colliders_.clear();
  bodies_.clear();
  wheels_.clear();
  triggers_.clear();
  bodyOf_.clear();
  pendingColliders_.clear();
  pendingWheels_.clear();
  pendingSubtrees_.clear();
  changed_.clear();
  contacts_.Clear();
  structureDirty_ = false;
  structural_ = true;
  lastColliderId_ = 0;
  bt_.reset();
  bt_ = std::make_unique<Bullet>();
  bt_->world.changed = &changed_;
  // Statics and sleeping bodies keep their boxes; what moves updates its own.
  bt_->world.setForceUpdateAllAabbs(false);
  gravity_ = Physics::gravity;
  bt_->world.setGravity(ToBt(gravity_));
}

void PhysicsWorld::AddObject(btCollisionObject* o, int group, int mask) {
  if (auto* rigid = btRigidBody::upcast(o))
    bt_->world.addRigidBody(rigid, group, mask);
  else
    bt_->world.addCollisionObject(o, group, mask);
  structural_ = true;
}

void PhysicsWorld::RemoveObject(btCollisionObject* o) {
  if (!o->getBroadphaseHandle()) return;
  if (Actor* a = ActorOf(o); a && a->changed) {
    a->changed = false;
    std::erase(changed_, o);
  }
  if (auto* rigid = btRigidBody::upcast(o))
    bt_->world.removeRigidBody(rigid);
  else
    bt_->world.removeCollisionObject(o);
  structural_ = true;
}

void PhysicsWorld::MarkChanged(Actor& a) {
  if (a.changed || !a.object || !a.object->getBroadphaseHandle()) return;
  a.changed = true;
  changed_.push_back(a.object);
}

void PhysicsWorld::Flush() {
  if (!structureDirty_) return;
  structureDirty_ = false;
  // Colliders and wheels under a body that came or went may belong elsewhere now.
  auto subtrees = std::move(pendingSubtrees_);
  pendingSubtrees_.clear();
  for (auto& root : subtrees) {
    GameObject* go = root.get();
    if (!go) continue;
    for (Collider* c : go->GetComponentsInChildren<Collider>())
      if (S(*c).attached && ResolveBody(*c) != S(*c).body) Reattach(*c);
    for (WheelCollider* w : go->GetComponentsInChildren<WheelCollider>())
      if (S(*w).registered && ResolveBody(w->transform()) != S(*w).body) AttachWheel(*w, ResolveBody(w->transform()));
  }
  auto colliders = std::move(pendingColliders_);
  pendingColliders_.clear();
  for (Collider* c : colliders)
    if (S(*c).registered && !S(*c).attached) Attach(*c, ResolveBody(*c));
  auto wheels = std::move(pendingWheels_);
  pendingWheels_.clear();
  for (WheelCollider* w : wheels)
    if (S(*w).registered) AttachWheel(*w, ResolveBody(w->transform()));
  for (Rigidbody* rb : bodies_)
    if (S(*rb).dirty) RebuildBody(*rb);
}

void PhysicsWorld::Step(float dt) {
  Flush();
  if (Physics::gravity != gravity_) {
    gravity_ = Physics::gravity;
    bt_->world.setGravity(ToBt(gravity_));
  }
  SyncColliders();
  SyncBodies();
  SyncWheels();
  for (Rigidbody* rb : bodies_)
    if (!S(*rb).wheels.empty()) StepWheels(*rb, dt);
  for (Rigidbody* rb : bodies_) S(*rb).wasActive = S(*rb).rigid->isActive();

  auto& world = bt_->world;
  using Detection = DynamicsWorld::Detection;
  world.detection = structural_ ? Detection::Full : changed_.empty() ? Detection::None : Detection::Changed;
  world.stepSimulation(dt, 0, dt);
  for (btCollisionObject* o : changed_) ActorOf(o)->changed = false;
  changed_.clear();

  WriteBack();
  world.PredictPoses(dt);
  world.detection = Detection::Full;
  world.performDiscreteCollisionDetection();
  structural_ = false;
  contacts_.Update(world, triggers_);
}

}  // namespace gw::detail
