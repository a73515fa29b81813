// Instantiate: deep copy of a hierarchy through the components' field descriptions, with
// references into the copied hierarchy remapped to the copy.
#include <unordered_map>

#include "engine/core/world_internal.h"

namespace gw {
namespace {

using Value = std::variant<int, float, bool, std::string, Vec2, Vec3, Vec4, std::vector<int>, std::vector<float>,
                           std::vector<std::string>, std::vector<Vec3>, RefBase, const AssetBase*, size_t,
                           std::vector<WiredCall>>;

// Reads every described field of a component, in order.
class Recorder final : public Fields {
 public:
  // Values sit in the order Describe visits the fields, without names, so the Applier has to be
  // driven by the same Describe to read them back.
  std::vector<Value> values;
  void operator()(std::string_view, int& v) override { values.emplace_back(v); }
  void operator()(std::string_view, float& v) override { values.emplace_back(v); }
  void operator()(std::string_view, bool& v) override { values.emplace_back(v); }
  void operator()(std::string_view, std::string& v) override { values.emplace_back(v); }
  void operator()(std::string_view, Vec2& v) override { values.emplace_back(v); }
  void operator()(std::string_view, Vec3& v) override { values.emplace_back(v); }
  void operator()(std::string_view, Vec4& v) override { values.emplace_back(v); }
  void operator()(std::string_view, std::vector<int>& v) override { values.emplace_back(v); }
  void operator()(std::string_view, std::vector<float>& v) override { values.emplace_back(v); }
  void operator()(std::string_view, std::vector<std::string>& v) override { values.emplace_back(v); }
  void operator()(std::string_view, std::vector<Vec3>& v) override { values.emplace_back(v); }
  void VisitRef(std::string_view, RefBase& ref, const RefTarget&) override { values.emplace_back(ref); }
  void VisitRefList(std::string_view, const ListAccess& list, const std::function<RefBase&(size_t)>& at,
                    const RefTarget&) override {
    // The length goes in ahead of the elements so the Applier can resize first; a list of two
    // references takes three entries: 2, then each reference.
    values.emplace_back(list.size());
    for (size_t i = 0; i < list.size(); ++i) values.emplace_back(at(i));
  }
  // Keeps a pointer to the source's asset field, not a copy of it, so the source component must
  // still exist when the Applier runs.
  void VisitAsset(std::string_view, AssetBase& asset) override { values.emplace_back(&asset); }
  void operator()(std::string_view, std::vector<WiredCall>& v) override { values.emplace_back(v); }
  void VisitStructList(std::string_view, const ListAccess& list,
                       const std::function<void(size_t, Fields&)>& describe) override {
    values.emplace_back(list.size());
    // Each element writes its fields into this same flat list: two structs of an int and a float
    // give 2, int, float, int, float.
    for (size_t i = 0; i < list.size(); ++i) describe(i, *this);
  }
};

// Writes recorded values into a component of the same type, remapping references.
class Applier final : public Fields {
 public:
  // Both arguments are held by reference and must outlive the Applier. The cursor starts at zero,
  // so each component needs its own Applier.
  Applier(const std::vector<Value>& values, const std::unordered_map<const Object*, Object*>& remap)
      : values_(values), remap_(remap) {}
  void operator()(std::string_view, int& v) override { v = Next<int>(); }
  void operator()(std::string_view, float& v) override { v = Next<float>(); }
  void operator()(std::string_view, bool& v) override { v = Next<bool>(); }
  void operator()(std::string_view, std::string& v) override { v = Next<std::string>(); }
  void operator()(std::string_view, Vec2& v) override { v = Next<Vec2>(); }
  void operator()(std::string_view, Vec3& v) override { v = Next<Vec3>(); }
  void operator()(std::string_view, Vec4& v) override { v = Next<Vec4>(); }
  void operator()(std::string_view, std::vector<int>& v) override { v = Next<std::vector<int>>(); }
  void operator()(std::string_view, std::vector<float>& v) override { v = Next<std::vector<float>>(); }
  void operator()(std::string_view, std::vector<std::string>& v) override { v = Next<std::vector<std::string>>(); }
  void operator()(std::string_view, std::vector<Vec3>& v) override { v = Next<std::vector<Vec3>>(); }
  void VisitRef(std::string_view, RefBase& ref, const RefTarget&) override { ref = Remap(Next<RefBase>()); }
  void VisitRefList(std::string_view, const ListAccess& list, const std::function<RefBase&(size_t)>& at,
                    const RefTarget&) override {
    list.resize(Next<size_t>());
    for (size_t i = 0; i < list.size(); ++i) at(i) = Remap(Next<RefBase>());
  }
  void VisitAsset(std::string_view, AssetBase& asset) override { asset.CopyFrom(*Next<const AssetBase*>()); }
  void operator()(std::string_view, std::vector<WiredCall>& v) override {
    v = Next<std::vector<WiredCall>>();
    for (WiredCall& call : v) {
      // The cast relies on remap pairing a GameObject with a GameObject. A target outside the
      // copied hierarchy stays the same object.
      call.target = static_cast<GameObject*>(Remap(call.target).GetObject());
      if (auto* ref = std::get_if<Ref<GameObject>>(&call.arg)) *ref = static_cast<GameObject*>(Remap(*ref).GetObject());
    }
  }
  void VisitStructList(std::string_view, const ListAccess& list,
                       const std::function<void(size_t, Fields&)>& describe) override {
    list.resize(Next<size_t>());
    for (size_t i = 0; i < list.size(); ++i) describe(i, *this);
  }

 private:
  template <class T>
  const T& Next() {
    // at throws when reading past the recording, and std::get throws when the stored type differs
    // from the requested one. Two fields of the same type visited in swapped order would go
    // unnoticed.
    return std::get<T>(values_.at(next_++));
  }
  // References into the copied tree are redirected to their counterpart; anything outside it, null
  // included, is not in the map and keeps its value.
  RefBase Remap(const RefBase& ref) const {
    Object* target = ref.GetObject();
    auto it = remap_.find(target);
    return it == remap_.end() ? ref : RefBase(it->second);
  }
  const std::vector<Value>& values_;
  const std::unordered_map<const Object*, Object*>& remap_;
  size_t next_ = 0;
};

// An original component and its copy, collected while the tree is built and used afterwards to
// transfer the fields.
struct Pair {
  Component* from;
  Component* to;
};

// Builds the objects and their components but transfers no described fields yet, because a field
// may refer to an object that is copied later. Counterparts are entered in remap on the way down.
GameObject* CopyTree(const GameObject& src, Scene& scene, Transform* parent,
                     std::unordered_map<const Object*, Object*>& remap, std::vector<Pair>& pairs) {
  GameObject* go = SceneManager::CreateStaged(scene, src.name, parent);
  go->tag = src.tag;
  go->layer = src.layer;
  go->SetActive(src.activeSelf());
  Transform& t = go->transform();
  t.SetLocalPosition(src.transform().localPosition());
  t.SetLocalRotation(src.transform().localRotation());
  t.SetLocalScale(src.transform().localScale());
  remap[&src] = go;
  remap[&src.transform()] = &t;
  for (const auto& c : src.components()) {
    // CreateStaged already gave the copy its transform, whose pose and remap entry are set above,
    // so adding another would duplicate it.
    if (dynamic_cast<const Transform*>(c.get())) continue;
    Component* copy = go->AddComponent(c->Type());
    if (!copy) continue;
    copy->SetEnabled(c->enabled());
    remap[c.get()] = copy;
    pairs.push_back({c.get(), copy});
  }
  for (Transform* child : src.transform().children()) CopyTree(child->gameObject(), scene, &t, remap, pairs);
  return go;
}

}  // namespace

GameObject* Instantiate(const GameObject& original, Transform* parent) {
  World& w = World::Get();
  Scene& scene = parent && parent->gameObject().scene() ? *parent->gameObject().scene() : *w.active;
  std::unordered_map<const Object*, Object*> remap;
  std::vector<Pair> pairs;
  // A counter, so calls can nest: from the overload below it goes from 1 to 2 and back to 1, which
  // keeps waking held until that caller has set the pose.
  ++w.wakeSuspended;
  // Built as a root and placed after, so a parent inside the original is not copied into itself.
  GameObject* copy = CopyTree(original, scene, nullptr, remap, pairs);
  // Runs after the whole tree exists, so remap is complete and references between siblings resolve
  // in either direction.
  for (const Pair& p : pairs) {
    Recorder rec;
    p.from->Describe(rec);
    Applier apply(rec.values, remap);
    p.to->Describe(apply);
  }
  const Transform& from = original.transform();
  Transform& t = copy->transform();
  if (parent) {
    t.SetParent(parent, false);  // the original's local pose, under the new parent
  } else if (from.parent()) {    // a copy of a child: a root where the original is
    // CopyTree copied values local to the original's parent. An original at local x 1 under an
    // unrotated, unscaled parent at x 5 gets 1 there and 6 here.
    t.SetLocalScale(from.lossyScale());
    t.SetPositionAndRotation(from.position(), from.rotation());
  }
  // Lowered once fields and pose are in place, and before WakeTree, so Awake sees a finished copy.
  --w.wakeSuspended;
  w.WakeTree(*copy);
  return copy;
}

GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
  World& w = World::Get();
  ++w.wakeSuspended;  // place the copy before it wakes
  GameObject* copy = Instantiate(original, parent);
  // Applied after parenting, so it overrides the position and rotation taken from the original.
  copy->transform().SetPositionAndRotation(position, rotation);
  --w.wakeSuspended;
  w.WakeTree(*copy);
  return copy;
}

}  // namespace gw
