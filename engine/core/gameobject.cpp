// GameObject and Component: creation, active and enabled switches, lookups by name and tag.
#include <algorithm>

#include "engine/core/world_internal.h"

namespace gw {

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  World& w = World::Get();
  // A new object joins its parent's scene when the parent has one, and otherwise the active scene,
  // so with a null parent an active scene must be set.
  Scene& scene = parent && parent->gameObject().scene() ? *parent->gameObject().scene() : *w.active;
  GameObject* go = SceneManager::CreateStaged(scene, std::move(name), parent);
  if (w.CanWake(*go)) w.WakeTree(*go);
  return go;
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

// Compares the effective state before and after the flip, since ancestors count too. Switching on
// a child under an inactive parent changes activeSelf_, but was and now are both false, so the
// call returns before waking anything.
void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  Transform::HierarchyChanged();
  const bool now = activeInHierarchy();
  if (was == now) return;
  World& w = World::Get();
  if (now)
    w.WakeTree(*this);
  else
    w.SleepTree(*this);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.create) {
    LogError("AddComponent: " + type.name + " cannot be created");
    return nullptr;
  }
  auto owned = type.create();
  // Taken before the move below, which leaves owned empty; the component itself stays put when
  // components_ grows.
  Component* c = owned.get();
  c->owner_ = this;
  components_.push_back(std::move(owned));
  Transform::HierarchyChanged();
  World& w = World::Get();
  if (w.CanWake(*this) && activeInHierarchy()) {
    // Set before Awake runs, so a SetEnabled(true) made from inside Awake can already pass the
    // awoken_ test and go live at once.
    c->awoken_ = true;
    c->Awake();
    // Awake may have disabled the component, deactivated the object or already made the component
    // live, so the state is read afresh here.
    if (c->enabled_ && !c->live_ && activeInHierarchy() && !c->destroying_) w.EnableNow(*c);
  }
  return c;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
  for (const auto& c : components_)
    if (type.isInstance(*c)) return c.get();
  return nullptr;
}

std::string GameObject::Path() const {
  std::string path = name;
  // Prepends one ancestor at a time: Gun under Arm under Player grows from Gun to Arm/Gun to
  // Player/Arm/Gun, with no leading slash.
  for (const Transform* t = transform_->parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
  return path;
}

namespace {
// Depth-first, parent before children. A true from visit ends the whole walk, and an inactive
// object hides its entire subtree.
template <class Visit>
bool WalkActive(GameObject& go, const Visit& visit) {
  if (!go.activeSelf()) return false;
  if (visit(go)) return true;
  for (Transform* c : go.transform().children())
    if (WalkActive(c->gameObject(), visit)) return true;
  return false;
}

template <class Visit>
void WalkScenes(const Visit& visit) {
  for (Scene* s : World::Get().liveScenes)
    for (GameObject* root : s->roots())
      if (WalkActive(*root, visit)) return;
}
}  // namespace

// A leading slash ties the first name to a root object; without it that name may match at any
// depth. For /Player/Arm/Gun the slash is stripped, first becomes Player and rest becomes Arm/Gun.
GameObject* GameObject::Find(std::string_view nameOrPath) {
  GameObject* found = nullptr;
  const bool anchored = !nameOrPath.empty() && nameOrPath.front() == '/';
  if (anchored) nameOrPath.remove_prefix(1);
  const size_t slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) {
    WalkScenes([&](GameObject& go) {
      if (go.name != nameOrPath || (anchored && go.transform().parent())) return false;
      found = &go;
      return true;
    });
    return found;
  }
  const std::string_view first = nameOrPath.substr(0, slash), rest = nameOrPath.substr(slash + 1);
  WalkScenes([&](GameObject& go) {
    if (go.name != first || (anchored && go.transform().parent())) return false;
    Transform* t = go.transform().Find(rest);
    // The walk vouches for go alone; the object reached through rest may be inactive itself or sit
    // below an inactive one. Returning false moves on to the next object with the first name.
    if (!t || !t->gameObject().activeInHierarchy()) return false;
    found = &t->gameObject();
    return true;
  });
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  WalkScenes([&](GameObject& go) {
    if (go.tag != tag) return false;
    found = &go;
    return true;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  WalkScenes([&](GameObject& go) {
    if (go.tag == tag) out.push_back(&go);
    return false;
  });
  return out;
}

// Has its own walk because WalkScenes would skip inactive objects. Without includeInactive, both
// inactive subtrees and disabled components are left out.
std::vector<Component*> FindObjectsOfType(const TypeInfo& type, bool includeInactive) {
  std::vector<Component*> out;
  std::function<void(GameObject&)> walk = [&](GameObject& go) {
    if (!includeInactive && !go.activeSelf()) return;
    for (const auto& c : go.components())
      if (type.isInstance(*c) && (includeInactive || c->enabled())) out.push_back(c.get());
    for (Transform* child : go.transform().children()) walk(child->gameObject());
  };
  for (Scene* s : World::Get().liveScenes)
    for (GameObject* root : s->roots()) walk(*root);
  return out;
}

Component* FindObjectOfType(const TypeInfo& type, bool includeInactive) {
  auto all = FindObjectsOfType(type, includeInactive);
  return all.empty() ? nullptr : all.front();
}

// ---------------------------------------------------------------------------------------------

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name; }
const std::string& Component::tag() const { return owner_->tag; }
bool Component::CompareTag(std::string_view t) const { return owner_->tag == t; }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

// Disabling always takes effect at once; enabling waits until the component can be live.
void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  // The flag is stored even when the component cannot go live yet; AddComponent reads it after
  // Awake.
  enabled_ = on;
  World& w = World::Get();
  if (!on && live_)
    w.DisableNow(*this);
  else if (on && !live_ && awoken_ && !destroying_ && w.CanWake(*owner_) && owner_->activeInHierarchy())
    w.EnableNow(*this);
}

bool Component::CallMethod(std::string_view method, const Arg& arg) {
  const Method* m = Type().FindMethod(method);
  // False means the type has no method of that name and nothing was called.
  if (!m) return false;
  m->call(*this, arg);
  return true;
}

}  // namespace gw
