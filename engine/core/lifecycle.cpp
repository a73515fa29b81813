// Waking, enabling, disabling and destroying objects and components; the tick list.
#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/core/world_internal.h"

namespace gw {

// Never destroyed, so no component outlives a module it talks to while the process exits.
World& World::Get() {
  static auto* world = new World();
  return *world;
}

bool World::IsLive(const Scene* scene) const {
  return std::find(liveScenes.begin(), liveScenes.end(), scene) != liveScenes.end();
}

bool World::CanWake(const GameObject& object) const {
  return wakeSuspended == 0 && IsLive(object.scene()) && !object.scene()->unloading_;
}

bool World::Marked(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (t->gameObject().destroying_) return true;
  return false;
}

void World::WakeTree(GameObject& go) {
  if (!CanWake(go) || go.destroying_ || !go.activeInHierarchy()) return;
  // Index loops: a hook may add components or children while we walk.
  for (size_t i = 0; i < go.components_.size(); ++i) {
    Component* c = go.components_[i].get();
    if (c->destroying_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    if (!go.activeInHierarchy()) return;
    if (c->enabled_ && !c->live_ && !c->destroying_) EnableNow(*c);
    if (!go.activeInHierarchy()) return;
  }
  std::vector<Ref<GameObject>> children;
  for (Transform* t : go.transform_->children()) children.emplace_back(&t->gameObject());
  for (auto& child : children)
    if (GameObject* c = child.get(); c && c->transform().parent() == go.transform_) WakeTree(*c);
}

void World::SleepTree(GameObject& go) {
  for (size_t i = 0; i < go.components_.size(); ++i) {
    Component* c = go.components_[i].get();
    if (c->live_) DisableNow(*c);
    StopRoutinesOf(*c);
  }
  std::vector<Ref<GameObject>> children;
  for (Transform* t : go.transform_->children()) children.emplace_back(&t->gameObject());
  for (auto& child : children)
    if (GameObject* c = child.get()) SleepTree(*c);
}

void World::EnableNow(Component& c) {
  c.live_ = true;
  if (c.started_)
    AddTick(c);
  else
    pendingStart.emplace_back(&c);
  c.OnEnable();
}

void World::DisableNow(Component& c) {
  c.live_ = false;
  RemoveTick(c);
  c.OnDisable();
}

Component** World::TickSlot(const Component& c) {
  const auto i = size_t(c.tickIndex_);
  return c.tickIndex_ >= 0 && i < ticking.size() ? &ticking[i] : nullptr;
}

void World::AddTick(Component& c) {
  if (!c.Type().ticks) return;
  Component** slot = TickSlot(c);
  if (slot && *slot == &c) return;
  if (slot && !*slot) {
    // A hole where it was: switched off and on before the list was compacted. Back there, it
    // keeps its order and gets this frame's remaining ticks once.
    *slot = &c;
    --tickHoles;
    return;
  }
  c.tickIndex_ = int32_t(ticking.size());
  ticking.push_back(&c);
}

void World::RemoveTick(Component& c) {
  if (Component** slot = TickSlot(c); slot && *slot == &c) {
    *slot = nullptr;
    ++tickHoles;
  }
}

void World::CompactTicks() {
  if (tickHoles == 0) return;
  size_t out = 0;
  for (Component* c : ticking)
    if (c) {
      c->tickIndex_ = int32_t(out);
      ticking[out++] = c;
    }
  ticking.resize(out);
  tickHoles = 0;
}

// What is marked for destruction before its Start never starts.
void World::RunPendingStarts() {
  while (!pendingStart.empty()) {
    starting.swap(pendingStart);  // enabled meanwhile: the next pass
    for (auto& ref : starting) {
      Component* c = ref.get();
      if (!c || !c->live_ || c->started_ || c->destroying_ || Marked(*c->owner_)) continue;
      c->started_ = true;
      c->Start();
      if (c->live_) AddTick(*c);
    }
    starting.clear();
  }
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Destroy(Object* object) {
  if (!object) return;
  World& w = World::Get();
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    if (go->destroying_) return;
    go->destroying_ = true;
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    if (c->destroying_) return;
    if (dynamic_cast<Transform*>(c)) {
      LogError("Destroy: a Transform cannot be destroyed; destroy its object instead");
      return;
    }
    c->destroying_ = true;
  }
  w.toDestroy.emplace_back(object);
}

void World::DestroyComponentNow(Component& c) {
  if (c.live_) DisableNow(c);
  StopRoutinesOf(c);
  if (c.awoken_) {
    c.awoken_ = false;  // OnDestroy once, also when its object goes in the same frame
    c.OnDestroy();
  }
  auto& list = c.owner_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

void World::NotifyDestroy(GameObject& o) {
  o.destroying_ = true;
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component* c = o.components_[i].get();
    if (c->live_) DisableNow(*c);
    StopRoutinesOf(*c);
    if (c->awoken_) {
      c->awoken_ = false;
      c->OnDestroy();
    }
  }
  std::vector<Ref<GameObject>> children;
  for (Transform* t : o.transform_->children()) children.emplace_back(&t->gameObject());
  for (auto& child : children)
    if (GameObject* ch = child.get()) NotifyDestroy(*ch);
}

void World::Own(Scene& scene, std::unique_ptr<GameObject> object) {
  World& w = Get();
  w.DropTaken();
  const uint32_t slot = object->slot();
  if (w.ownedAt.size() <= slot) {
    w.ownedAt.resize(slot + 1);
    w.freeing.resize(slot + 1);
  }
  w.ownedAt[slot] = uint32_t(scene.objects_.size());
  w.freeing[slot] = 0;
  object->scene_ = &scene;
  scene.objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> World::Disown(GameObject& o) {
  World& w = Get();
  w.DropTaken();
  auto& owned = o.scene_->objects_;
  const uint32_t at = w.ownedAt[o.slot()];
  assert(at < owned.size() && owned[at].get() == &o && "an object sits in its scene where ownedAt says");
  std::unique_ptr<GameObject> out = std::move(owned[at]);
  if (at + 1 != owned.size()) {
    owned[at] = std::move(owned.back());
    w.ownedAt[owned[at]->slot()] = at;
  }
  owned.pop_back();
  return out;
}

// OnDisable for what was live, then OnDestroy parents first. The object stays in place until
// FreeTaken.
void World::EndObject(GameObject& go) {
  if (go.activeInHierarchy() && IsLive(go.scene_)) SleepTree(go);
  NotifyDestroy(go);
}

namespace {
// Marks in World::freeing, by object slot.
constexpr uint8_t kFreed = 1;       // freed with this batch
constexpr uint8_t kListQueued = 2;  // a survivor whose child list loses members
}  // namespace

// Marks `top` and its subtree for freeing and notes the one list `top` hangs in.
void World::TakeSubtree(GameObject& top) {
  if (freeing[top.slot()] & kFreed) return;  // inside a subtree taken already
  freeing[top.slot()] |= kFreed;
  if (Transform* parent = top.transform_->parent_) {
    if (uint8_t& mark = freeing[parent->gameObject().slot()]; !(mark & kListQueued)) {
      mark |= kListQueued;
      shrinkingParents.push_back(parent);
    }
  } else if (std::find(rootLists.begin(), rootLists.end(), top.scene_) == rootLists.end()) {
    rootLists.push_back(top.scene_);
  }
  const size_t from = freeList.size();
  freeList.push_back(&top);
  for (size_t i = from; i < freeList.size(); ++i)
    for (Transform* c : freeList[i]->transform_->children_)
      if (uint8_t& mark = freeing[c->gameObject().slot()]; !(mark & kFreed)) {
        mark |= kFreed;
        freeList.push_back(&c->gameObject());
      }
}

// Called before anything is created, freed, moved or reparented, so every object taken is
// still alive here.
void World::DropTaken() {
  if (!takingAhead) return;
  takingAhead = false;
  for (GameObject* o : freeList) freeing[o->slot()] &= uint8_t(~kFreed);
  for (Transform* p : shrinkingParents) freeing[p->gameObject().slot()] &= uint8_t(~kListQueued);
  freeList.clear();
  shrinkingParents.clear();
  rootLists.clear();
}

// Compacts each list that loses members once, then frees the taken objects children first.
void World::FreeTaken() {
  if (!freeList.empty()) Transform::HierarchyChanged();
  // A parent that goes too (its child was destroyed before it in the batch) needs no compaction.
  for (Transform* parent : shrinkingParents) {
    uint8_t& mark = freeing[parent->gameObject().slot()];
    mark &= uint8_t(~kListQueued);
    if (!(mark & kFreed))
      std::erase_if(parent->children_, [&](const Transform* t) { return freeing[t->gameObject().slot()] & kFreed; });
  }
  for (Scene* scene : rootLists)
    std::erase_if(scene->roots_, [&](const GameObject* g) { return freeing[g->slot()] & kFreed; });
  shrinkingParents.clear();
  rootLists.clear();
  // Children first, so no object outlives its parent; each is unlinked as it goes.
  for (size_t i = freeList.size(); i-- > 0;) {
    Transform& t = *freeList[i]->transform_;
    t.children_.clear();
    t.parent_ = nullptr;
    Disown(*freeList[i]);
  }
  freeList.clear();
}

// Each ended object is taken for freeing right after its hooks, while it is still in the
// cache: with many thousands, every further pass over them is a pass out of memory. When a hook
// changed the tree meanwhile, the batch is taken again once all its hooks have run. Batches
// reuse their buffers, so a frame that ends many objects does not grow them from empty.
void World::FlushDestroyed() {
  while (!toDestroy.empty()) {
    DropTaken();  // a batch begun inside another's hooks: that one is taken again afterwards
    std::vector<RefBase> batch = std::exchange(toDestroy, std::move(spareBatch));
    toDestroy.clear();
    std::vector<Ref<GameObject>> ended = std::move(spareEnded);
    ended.clear();
    takingAhead = true;
    for (auto& ref : batch) {
      Object* o = ref.GetObject();
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        EndObject(*go);
        ended.emplace_back(go);
        if (takingAhead) TakeSubtree(*go);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        DestroyComponentNow(*c);
      }
    }
    if (!takingAhead)
      for (const auto& ref : ended)
        if (GameObject* go = ref.get()) TakeSubtree(*go);
    takingAhead = false;
    FreeTaken();
    spareBatch = std::move(batch);
    spareEnded = std::move(ended);
  }
}

// The hooks first, then the objects are freed together.
void World::DestroyScene(Scene& scene) {
  DropTaken();
  scene.unloading_ = true;
  auto roots = scene.roots_;
  for (GameObject* root : roots)
    if (root->activeInHierarchy() && IsLive(&scene)) SleepTree(*root);
  for (GameObject* root : roots) NotifyDestroy(*root);
  scene.roots_.clear();
  scene.objects_.clear();
  Transform::HierarchyChanged();
}

// Nothing wakes while the run ends. What the ending hooks make goes too: the second pass takes
// what the persistent set's hooks made in the active scene.
void World::DestroyAll() {
  persistent->unloading_ = true;
  DestroyScene(*active);
  DestroyScene(*persistent);
  FlushDestroyed();
  DestroyScene(*active);
  active->unloading_ = persistent->unloading_ = false;
}

void World::MoveToScene(GameObject& go, Scene& to) {
  std::function<void(GameObject&)> move = [&](GameObject& o) {
    if (o.scene_ != &to) Own(to, Disown(o));
    for (Transform* c : o.transform_->children()) move(c->gameObject());
  };
  move(go);
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  World& w = World::Get();
  GameObject& root = object->transform().root()->gameObject();
  if (root.scene() == w.persistent.get()) return;
  if (Scene* s = root.scene()) {
    auto& roots = s->roots_;
    if (auto it = std::find(roots.begin(), roots.end(), &root); it != roots.end()) roots.erase(it);
  }
  w.persistent->roots_.push_back(&root);
  w.MoveToScene(root, *w.persistent);
}

}  // namespace gw
