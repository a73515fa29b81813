// Contact reporting: each step's touching and overlapping collider pairs, read from the shapes at
// the poses the step produced, compared with the last step's; hooks go out in a fixed order.
#include <algorithm>
#include <span>

#include "engine/physics/physics_internal.h"

namespace gw::detail {
namespace {

// Solid shapes this close touch: Bullet keeps resting contacts within a few millimetres.
constexpr float kTouchMargin = 0.01f;

uint32_t IdOf(const Collider& c) { return PhysicsWorld::S(c).id; }
bool Live(const Collider& c) { return PhysicsWorld::S(c).registered; }

uint64_t PairKey(uint32_t a, uint32_t b) { return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a; }
bool HasId(uint64_t key, uint32_t id) { return uint32_t(key >> 32) == id || uint32_t(key) == id; }

bool IsDynamic(const Actor& a) { return a.kind == ActorKind::Body && !a.object->isStaticOrKinematicObject(); }

// Touching points of one manifold that belong to one collider pair.
struct SolidContact {
  uint64_t key;
  int order;    // manifold, then point: a deterministic order within a pair
  Collider* a;  // the lower id
  Collider* b;
  const btPersistentManifold* manifold;
  int point;      // -1: every touching point of the manifold
  bool aIsBody0;  // which manifold side `a` is on
};

struct Overlap {
  uint64_t key;
  Collider* a;  // the lower id
  Collider* b;
};

std::vector<SolidContact> GatherSolid(btCollisionWorld& world) {
  std::vector<SolidContact> out;
  btDispatcher& d = *world.getDispatcher();
  for (int i = 0; i < d.getNumManifolds(); ++i) {
    const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    const Actor& a0 = *ActorOf(m->getBody0());
    const Actor& a1 = *ActorOf(m->getBody1());
    if (!IsDynamic(a0) && !IsDynamic(a1)) continue;  // kinematic and static meetings go unreported
    const bool whole = !a0.compound && !a1.compound;
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      if (p.getDistance() > kTouchMargin) continue;
      Collider* c0 = a0.PartAt(p.m_index0);
      Collider* c1 = a1.PartAt(p.m_index1);
      if (!c0 || !c1) continue;
      const uint32_t id0 = IdOf(*c0), id1 = IdOf(*c1);
      const bool zeroFirst = id0 < id1;
      out.push_back(
          {PairKey(id0, id1), i * 16 + k, zeroFirst ? c0 : c1, zeroFirst ? c1 : c0, m, whole ? -1 : k, zeroFirst});
      if (whole) break;
    }
  }
  std::sort(out.begin(), out.end(), [](const SolidContact& x, const SolidContact& y) {
    return x.key != y.key ? x.key < y.key : x.order < y.order;
  });
  return out;
}

// Collects the collider pairs of a pair test whose shapes overlap.
struct OverlapTest final : btCollisionWorld::ContactResultCallback {
  explicit OverlapTest(std::vector<Overlap>& out) : out(out) {}
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    if (cp.getDistance() > 0) return 0;
    Collider* c0 = ActorOf(w0->getCollisionObject())->PartAt(i0);
    Collider* c1 = ActorOf(w1->getCollisionObject())->PartAt(i1);
    if (!c0 || !c1) return 0;
    if (IdOf(*c1) < IdOf(*c0)) std::swap(c0, c1);
    out.push_back({PairKey(IdOf(*c0), IdOf(*c1)), c0, c1});
    return 0;
  }
  std::vector<Overlap>& out;
};

// Everything whose broadphase box meets a trigger's.
struct Candidates final : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    found.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
  std::vector<btCollisionObject*> found;
};

// Each trigger's candidates are tested exactly on the shapes as they stand.
std::vector<Overlap> GatherOverlaps(btCollisionWorld& world, const std::vector<Collider*>& triggers) {
  std::vector<Overlap> out;
  OverlapTest test(out);
  Candidates near;
  for (Collider* trigger : triggers) {
    btCollisionObject* o0 = PhysicsWorld::S(*trigger).object.get();
    const btBroadphaseProxy* proxy = o0->getBroadphaseHandle();
    if (!proxy) continue;
    near.found.clear();
    world.getBroadphase()->aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, near);
    const Actor& a0 = *ActorOf(o0);
    for (btCollisionObject* o1 : near.found) {
      const Actor& a1 = *ActorOf(o1);
      if (o1 == o0 || a1.parts.empty()) continue;
      if (!a0.body && !a1.body) continue;           // a trigger pair needs a body on one side
      if (a0.body && a0.body == a1.body) continue;  // a body's own colliders never meet
      if (a1.kind == ActorKind::Trigger && IdOf(*a1.parts.front()) < IdOf(*trigger)) continue;  // met from there
      world.contactPairTest(o0, o1, test);
    }
  }
  std::sort(out.begin(), out.end(), [](const Overlap& x, const Overlap& y) { return x.key < y.key; });
  out.erase(std::unique(out.begin(), out.end(), [](const Overlap& x, const Overlap& y) { return x.key == y.key; }),
            out.end());
  return out;
}

// Velocity and inverse mass of a collider's body at a point; 0 for statics.
btRigidBody* BodyOf(const Collider& c) {
  Rigidbody* rb = PhysicsWorld::S(c).body;
  if (!rb) return nullptr;
  BodyState& b = PhysicsWorld::S(*rb);
  return b.dirty ? nullptr : b.rigid.get();
}
Vec3 VelocityAt(const Collider& c, Vec3 p) {
  const btRigidBody* body = BodyOf(c);
  return body ? ToGw(body->getVelocityInLocalPoint(ToBt(p) - body->getCenterOfMassPosition())) : Vec3(0);
}
float InverseMass(const Collider& c) {
  const btRigidBody* body = BodyOf(c);
  return body ? body->getInvMass() : 0.0f;
}

Collision MakeCollision(Collider& self, Collider& other, bool selfIsA, std::span<const SolidContact> group) {
  Collision col;
  col.collider = &other;
  col.rigidbody = PhysicsWorld::S(other).body;
  col.gameObject = &other.gameObject();
  float restitution = 0;
  for (const SolidContact& e : group) {
    const bool selfOnBody0 = selfIsA == e.aIsBody0;
    const int first = e.point < 0 ? 0 : e.point;
    const int last = e.point < 0 ? e.manifold->getNumContacts() : e.point + 1;
    for (int k = first; k < last; ++k) {
      const btManifoldPoint& p = e.manifold->getContactPoint(k);
      if (p.getDistance() > kTouchMargin) continue;
      const Vec3 normal = ToGw(p.m_normalWorldOnB) * (selfOnBody0 ? 1.0f : -1.0f);
      col.contacts.push_back(
          {ToGw((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f), normal, p.getDistance()});
      restitution = p.m_combinedRestitution;
    }
  }
  if (col.contacts.empty()) return col;
  const ContactPoint& at = col.contacts.front();
  col.relativeVelocity = VelocityAt(other, at.point) - VelocityAt(self, at.point);
  const float approach = glm::dot(col.relativeVelocity, at.normal);
  const float inverseMass = InverseMass(self) + InverseMass(other);
  if (approach > 0 && inverseMass > 0) col.impulse = at.normal * ((1 + restitution) * approach / inverseMass);
  return col;
}

// Runs `call` on the active and enabled components of the collider's object and of its body's
// object, while both colliders stay in the world (a hook may disable either).
template <class Call>
void Send(Collider& self, Collider& other, const Call& call) {
  GameObject& own = self.gameObject();
  Rigidbody* body = PhysicsWorld::S(self).body;
  GameObject* targets[2] = {&own, body && &body->gameObject() != &own ? &body->gameObject() : nullptr};
  for (GameObject* go : targets) {
    if (!go) continue;
    std::vector<Ref<Component>> list;
    list.reserve(go->components().size());
    for (const auto& c : go->components()) list.emplace_back(c.get());
    for (const auto& ref : list) {
      if (!Live(self) || !Live(other)) return;
      if (Component* c = ref.get(); c && c->isActiveAndEnabled()) call(*c);
    }
  }
}

using TriggerHook = void (Component::*)(Collider&);

void SendBoth(Collider& a, Collider& b, TriggerHook hook) {
  Send(a, b, [&](Component& c) { (c.*hook)(b); });
  Send(b, a, [&](Component& c) { (c.*hook)(a); });
}

}  // namespace

void ContactTracker::Update(btCollisionWorld& world, const std::vector<Collider*>& triggers) {
  const std::vector<SolidContact> solid = GatherSolid(world);
  const std::vector<Overlap> overlaps = GatherOverlaps(world, triggers);

  // Trigger pairs that began and ended.
  std::vector<Overlap> entered;
  std::vector<TriggerPair> exited;
  {
    size_t i = 0, j = 0;
    while (i < overlaps.size() || j < triggers_.size()) {
      if (j == triggers_.size() || (i < overlaps.size() && overlaps[i].key < triggers_[j].key)) {
        entered.push_back(overlaps[i++]);
      } else if (i == overlaps.size() || triggers_[j].key < overlaps[i].key) {
        exited.push_back(triggers_[j++]);
      } else {
        ++i, ++j;
      }
    }
  }

  // Solid pairs that began touching, with what each side is told.
  std::vector<uint64_t> touching;
  struct Began {
    Collider* a;
    Collider* b;
    Collision forA, forB;
  };
  std::vector<Began> began;
  size_t before = 0;  // walks last step's pairs alongside, both by key
  for (size_t i = 0; i < solid.size();) {
    size_t end = i + 1;
    while (end < solid.size() && solid[end].key == solid[i].key) ++end;
    const uint64_t key = solid[i].key;
    touching.push_back(key);
    while (before < touching_.size() && touching_[before] < key) ++before;
    if (before == touching_.size() || touching_[before] != key) {
      const std::span<const SolidContact> group(solid.data() + i, end - i);
      Collider& a = *solid[i].a;
      Collider& b = *solid[i].b;
      began.push_back({&a, &b, MakeCollision(a, b, true, group), MakeCollision(b, a, false, group)});
    }
    i = end;
  }

  // The new sets stand before any hook runs, so a hook that disables a collider ends its pairs
  // silently here too.
  triggers_.clear();
  for (const Overlap& o : overlaps) triggers_.push_back({o.key, o.a, o.b});
  touching_ = std::move(touching);

  for (const Overlap& o : entered) SendBoth(*o.a, *o.b, &Component::OnTriggerEnter);
  for (const Overlap& o : overlaps)
    if (Live(*o.a) && Live(*o.b)) SendBoth(*o.a, *o.b, &Component::OnTriggerStay);
  for (const TriggerPair& p : exited) {
    Collider* a = p.a.get();
    Collider* b = p.b.get();
    if (a && b && Live(*a) && Live(*b)) SendBoth(*a, *b, &Component::OnTriggerExit);
  }
  for (Began& x : began) {
    Send(*x.a, *x.b, [&](Component& c) { c.OnCollisionEnter(x.forA); });
    Send(*x.b, *x.a, [&](Component& c) { c.OnCollisionEnter(x.forB); });
  }
}

void ContactTracker::Forget(uint32_t colliderId) {
  std::erase_if(triggers_, [&](const TriggerPair& p) { return HasId(p.key, colliderId); });
  std::erase_if(touching_, [&](uint64_t key) { return HasId(key, colliderId); });
}

void ContactTracker::Clear() {
  triggers_.clear();
  touching_.clear();
}

}  // namespace gw::detail
