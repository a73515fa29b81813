// The engine core: log, math conventions, objects, components, transforms, scenes, time,
// delayed calls, routines, the main-thread queue and the statics-reset registry.
// This header is the module's manual; read it top to bottom.
#pragma once

#include <array>
#include <coroutine>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gw {

// =============================================================================================
// Log: plain lines go to standard output, error lines to standard error with "error: " in front.
// Every line is also kept in memory so tests and the automation harness can read it back.

void LogLine(std::string_view text);
void LogError(std::string_view text);
// Lines logged since the last ClearLog(), errors with their "error: " prefix.
const std::vector<std::string>& LogHistory();
void ClearLog();
// True when some logged line contains `text`.
bool LogContains(std::string_view text);
// Turns the echo to stdout/stderr off (tests that provoke errors on purpose) or on.
void SetLogEcho(bool echo);

// =============================================================================================
// Content files (scenes, templates, models, textures, sounds, fonts) live under one root:
// $GW_CONTENT when set, else the source tree's content/ folder. Paths in content are relative
// to it; loaded assets are cached by their full path, so a new root never serves old files.

void SetContentRoot(std::filesystem::path root);
const std::filesystem::path& ContentRoot();

// =============================================================================================
// Math. Right-handed, +Y up, +Z forward, +X to an object's left; metres, seconds, degrees.

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Color = glm::vec4;  // r, g, b, a in [0, 1]

// An axis-aligned box.
struct Bounds {
  Vec3 center{0};
  Vec3 extents{0};  // half the size on each axis
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  bool Contains(Vec3 p) const {
    const Vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
  bool Intersects(const Bounds& o) const {
    const Vec3 d = glm::abs(o.center - center), e = extents + o.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
  }
};

// Euler angles (x, y, z) in degrees mean R = Ry(y) * Rx(x) * Rz(z): roll, then pitch, then yaw.
Quat QuatFromEuler(Vec3 degrees);
// The inverse: x read in [-90, 90], then every angle wrapped into [0, 360).
Vec3 EulerFromQuat(Quat q);
// Wraps an angle in degrees into [0, 360).
float WrapDegrees(float degrees);

// =============================================================================================
// Layers by name: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5,
// "Radar" 8, "Invisible" 9. A camera's culling mask has bit (1 << layer) set for what it sees.

// -1 for an unknown name.
int LayerFromName(std::string_view name);
// "" for a layer without a name.
std::string_view LayerName(int layer);

// =============================================================================================
// Handles. Every GameObject and Component is an Object with a slot in a global table; a Ref<T>
// names the slot and its generation, so it reads empty once the object is destroyed (also when
// its scene unloads). A raw pointer is only a short borrow inside one call.

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();
  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }
  // Looks an object up by slot and generation; nullptr once it is gone.
  static Object* Resolve(uint32_t slot, uint32_t generation);

 protected:
  Object();

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

// Untyped part of Ref<T>; content loading and copying work on it.
class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(const Object* o) { Set(o); }
  void Set(const Object* o) {
    slot_ = o ? o->slot() : 0;
    generation_ = o ? o->generation() : 0;
  }
  Object* GetObject() const { return slot_ ? Object::Resolve(slot_, generation_) : nullptr; }
  void Reset() { slot_ = generation_ = 0; }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(T* p) : RefBase(p) {}  // NOLINT: a pointer converts to a handle implicitly
  Ref(std::nullptr_t) {}     // NOLINT
  T* get() const { return static_cast<T*>(GetObject()); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
};

// =============================================================================================
// Reflection. A component type describes its editor-visible fields once with one visitor:
//   void Describe(Fields& f) override { f("LevelTime", LevelTime); f("TimeText", TimeText); }
// and its operations callable by name (button wiring, Invoke, the harness):
//   static void Methods(MethodTable<GamePlayScript>& m) { m("OK_Click", &GamePlayScript::OK_Click); }
// The same description loads a component from a scene file, copies it for Instantiate, prints
// it, and validates content. Class-wide values may be described with a static
//   static void Statics(Fields& f) { f("GameComplete", GameComplete); }
// for the harness's expect.static.

class GameObject;
class Component;
class Transform;
class Collider;
struct Collision;
struct TypeInfo;

// How a reference field finds its target on an object: the object itself, or its first
// component of a type.
struct RefTarget {
  const char* typeName;                 // "GameObject", "Transform", or a component type
  Object* (*pick)(GameObject& object);  // nullptr when the object has no such target
};

// A list field seen without its element type.
struct ListAccess {
  std::function<size_t()> size;
  std::function<void(size_t)> resize;
};

// A named asset (clip, mesh, texture) stored by its content path. Asset<T> loads it on first
// use with T::LoadAsset(path) (returning std::shared_ptr<T>, nullptr when it cannot) and caches
// it; code may also hand it a ready-made value with Set.
class AssetBase {
 public:
  std::string path;
  virtual ~AssetBase() = default;
  virtual const char* kind() const = 0;  // "AudioClip", "Mesh", ...
  void CopyFrom(const AssetBase& other) {
    path = other.path;
    cached = other.cached;
  }

 protected:
  mutable std::shared_ptr<void> cached;
};

template <class T>
class Asset : public AssetBase {
 public:
  const char* kind() const override { return T::kAssetKind; }
  T* get() const {
    if (!cached && !path.empty()) cached = T::LoadAsset(path);
    return static_cast<T*>(cached.get());
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  void Set(std::shared_ptr<T> value, std::string name = {}) {
    cached = std::move(value);
    path = std::move(name);
  }
};

// A call wired in content (buttons, slider events): on the first component of type "Type" on
// `target`, run "Method" with `arg`. A call wired without an argument to an operation that takes
// a number gets the event's own value (a slider's new value).
struct WiredCall {
  Ref<GameObject> target;
  std::string call;  // "Type.Method"
  std::variant<std::monostate, int, float, bool, std::string, Ref<GameObject>> arg;
  // Runs the call; false (with an error line) when its target or operation is gone.
  bool Run() const;
  bool Run(float eventValue) const;
};

class Fields {
 public:
  virtual ~Fields() = default;
  virtual void operator()(std::string_view name, int& v) = 0;
  virtual void operator()(std::string_view name, float& v) = 0;
  virtual void operator()(std::string_view name, bool& v) = 0;
  virtual void operator()(std::string_view name, std::string& v) = 0;
  virtual void operator()(std::string_view name, Vec2& v) = 0;
  virtual void operator()(std::string_view name, Vec3& v) = 0;
  virtual void operator()(std::string_view name, Vec4& v) = 0;  // also Color
  virtual void operator()(std::string_view name, std::vector<int>& v) = 0;
  virtual void operator()(std::string_view name, std::vector<float>& v) = 0;
  virtual void operator()(std::string_view name, std::vector<std::string>& v) = 0;
  virtual void operator()(std::string_view name, std::vector<Vec3>& v) = 0;
  virtual void VisitRef(std::string_view name, RefBase& ref, const RefTarget& target) = 0;
  // A list of references: `at(i)` is element i after `list.resize`.
  virtual void VisitRefList(std::string_view name, const ListAccess& list, const std::function<RefBase&(size_t)>& at,
                            const RefTarget& target) = 0;
  virtual void VisitAsset(std::string_view name, AssetBase& asset) = 0;
  virtual void operator()(std::string_view name, std::vector<WiredCall>& calls) = 0;
  // A list of plain structs, each with its own Describe(Fields&).
  virtual void VisitStructList(std::string_view name, const ListAccess& list,
                               const std::function<void(size_t, Fields&)>& describe) = 0;

  // A Describe that meets a value it cannot take reports it here: the content loader turns it
  // into an error naming file and place; other visitors log it.
  virtual void Reject(std::string_view field, std::string_view expected, std::string_view found);

  // An enum written in content as a word: names[i] is the word for value i. An unknown word is
  // rejected and the value stays as it was.
  template <class E, size_t N>
  void Choice(std::string_view name, E& value, const std::array<const char*, N>& names);

  // Typed conveniences; they all land in the virtual visits above.
  template <class E>
  requires std::is_enum_v<E>
  void operator()(std::string_view name, E& v) {
    int i = static_cast<int>(v);
    (*this)(name, i);
    v = static_cast<E>(i);
  }
  void operator()(std::string_view name, double& v) {
    float f = static_cast<float>(v);
    (*this)(name, f);
    v = f;
  }
  template <class T>
  void operator()(std::string_view name, Ref<T>& ref);
  template <class T>
  void operator()(std::string_view name, std::vector<Ref<T>>& refs);
  template <class A>
  requires std::is_base_of_v<AssetBase, A>
  void operator()(std::string_view name, A& asset) { VisitAsset(name, asset); }
  template <class S>
  requires requires(S s, Fields& f) { s.Describe(f); }
  void operator()(std::string_view name, std::vector<S>& items) {
    VisitStructList(name, ListAccess{[&] { return items.size(); }, [&](size_t n) { items.resize(n); }},
                    [&](size_t i, Fields& f) { items[i].Describe(f); });
  }
};

// A visitor that passes over every field: derive from it and override only the kinds you need.
class SkipFields : public Fields {
 public:
  void operator()(std::string_view, int&) override {}
  void operator()(std::string_view, float&) override {}
  void operator()(std::string_view, bool&) override {}
  void operator()(std::string_view, std::string&) override {}
  void operator()(std::string_view, Vec2&) override {}
  void operator()(std::string_view, Vec3&) override {}
  void operator()(std::string_view, Vec4&) override {}
  void operator()(std::string_view, std::vector<int>&) override {}
  void operator()(std::string_view, std::vector<float>&) override {}
  void operator()(std::string_view, std::vector<std::string>&) override {}
  void operator()(std::string_view, std::vector<Vec3>&) override {}
  void VisitRef(std::string_view, RefBase&, const RefTarget&) override {}
  void VisitRefList(std::string_view, const ListAccess&, const std::function<RefBase&(size_t)>&,
                    const RefTarget&) override {}
  void VisitAsset(std::string_view, AssetBase&) override {}
  void operator()(std::string_view, std::vector<WiredCall>&) override {}
  void VisitStructList(std::string_view, const ListAccess&, const std::function<void(size_t, Fields&)>&) override {}
  using Fields::operator();
};

// The argument of an operation called by name (wiring, harness, slider events).
using Arg = std::variant<std::monostate, int, float, bool, std::string, GameObject*>;
enum class ArgType { None, Int, Float, Bool, String, Object };
const char* ArgTypeName(ArgType t);

struct Method {
  std::string name;
  ArgType arg = ArgType::None;
  std::function<void(Component&, const Arg&)> call;
};

template <class T>
class MethodTable {
 public:
  explicit MethodTable(std::vector<Method>& out) : out_(out) {}
  void operator()(std::string name, void (T::*fn)());
  void operator()(std::string name, void (T::*fn)(int));
  void operator()(std::string name, void (T::*fn)(float));
  void operator()(std::string name, void (T::*fn)(bool));
  void operator()(std::string name, void (T::*fn)(std::string));
  void operator()(std::string name, void (T::*fn)(const std::string&));
  void operator()(std::string name, void (T::*fn)(GameObject*));

 private:
  std::vector<Method>& out_;
};

struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<Method> methods;
  void (*statics)(Fields&) = nullptr;
  bool (*isInstance)(const Component&) = nullptr;
  // Whether the type has a FixedUpdate, Update or LateUpdate of its own; only such components
  // join the tick list, so the frame never calls an empty hook.
  bool ticks = true;
  const Method* FindMethod(std::string_view method) const;
};

// The TypeInfo of a component type, built on first use.
template <class T>
const TypeInfo& TypeOf();

// Types that scene files can name. Each module registers its own (RegisterCoreComponents ...).
class Registry {
 public:
  template <class T>
  void Register() {
    Add(TypeOf<T>());
  }
  void Add(const TypeInfo& type);
  const TypeInfo* Find(std::string_view name) const;
  std::vector<const TypeInfo*> All() const;

 private:
  std::map<std::string, const TypeInfo*, std::less<>> types_;
};
Registry& Types();
void RegisterCoreComponents(Registry& registry);

// Put this inside every component class: GW_COMPONENT(GamePlayScript)
#define GW_COMPONENT(T)                                                                \
 public:                                                                               \
  static constexpr const char* kTypeName = #T;                                         \
  const ::gw::TypeInfo& Type() const override { return ::gw::TypeOf<T>(); }            \
  /* In the class's own scope, so hooks declared private count too. */                 \
  static constexpr bool OverridesATick() {                                             \
    return !(std::is_same_v<decltype(&T::FixedUpdate), void (::gw::Component::*)()> && \
             std::is_same_v<decltype(&T::Update), void (::gw::Component::*)()> &&      \
             std::is_same_v<decltype(&T::LateUpdate), void (::gw::Component::*)()>);   \
  }                                                                                    \
                                                                                       \
 private:

// =============================================================================================
// Components. All hooks are optional. Awake runs once when the object is first active in the
// hierarchy (even while the component is disabled); OnEnable each time the component becomes
// enabled on an active object; Start once, before the component's first Update (never for one
// marked for destruction before it). A disabled component, or one on an inactive object, gets
// no ticks and no contacts. OnDestroy comes only to components that woke.

class Routine;

class Component : public Object {
 public:
  virtual const TypeInfo& Type() const = 0;
  virtual void Describe(Fields&) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(Collision&) {}

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled, on an object active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  // Delayed calls by method name on scaled time; they survive disabling and end with the object.
  // A call runs in a later frame than the one that asked, also after 0 s.
  void Invoke(std::string_view method, float seconds);
  void CancelInvoke(std::string_view method);
  void CancelInvoke();
  bool IsInvoking(std::string_view method) const;
  // Calls an operation of this component's type by name now; false when there is none.
  bool CallMethod(std::string_view method, const Arg& arg = {});

  // Runs a routine at once up to its first wait. It ends when the object is destroyed or
  // deactivated, or by StopAllCoroutines.
  void StartCoroutine(Routine routine);
  void StopAllCoroutines();

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class SceneManager;
  friend struct World;
  friend void Destroy(Object*);
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable ran, OnDisable not yet
  bool started_ = false;
  bool destroying_ = false;
  int32_t tickIndex_ = -1;  // place in the tick list, or its hole there once removed; -1 before
};

// =============================================================================================
// Routines: C++20 coroutines.  Routine Blink() { show(); co_await WaitForSeconds(2); hide(); }
// started with StartCoroutine(Blink()). Waits count scaled game time.

struct WaitForSeconds {
  float seconds;
};
struct NextFrame {};

class Routine {
 public:
  struct promise_type {
    double wakeAt = 0;       // scaled time when due
    int64_t wakeFrame = -1;  // frame when due (NextFrame)
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(NextFrame);
  };
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  std::coroutine_handle<promise_type> Release() {
    auto h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

// =============================================================================================
// Transform: every GameObject has exactly one, as its first component.

class Transform final : public Component {
  GW_COMPONENT(Transform)
 public:
  // "position", "rotation" (Euler degrees) and "scale", all local.
  void Describe(Fields& f) override;

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat q);
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(QuatFromEuler(degrees)); }
  void SetLocalScale(Vec3 s);

  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
  Vec3 lossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(Quat q);
  void SetEulerAngles(Vec3 degrees) { SetRotation(QuatFromEuler(degrees)); }
  void SetPositionAndRotation(Vec3 p, Quat q);

  // World directions of the local axes: forward +Z, up +Y, right -X.
  Vec3 forward() const;
  Vec3 up() const;
  Vec3 right() const;

  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;
  Vec3 TransformPoint(Vec3 p) const;
  Vec3 InverseTransformPoint(Vec3 p) const;
  Vec3 TransformDirection(Vec3 d) const;
  Vec3 InverseTransformDirection(Vec3 d) const;

  void Translate(Vec3 delta, bool worldSpace = false);
  void Rotate(Vec3 eulerDegrees, bool worldSpace = false);
  void LookAt(Vec3 worldPoint, Vec3 worldUp = Vec3(0, 1, 0));

  Transform* parent() const { return parent_; }
  // Re-parents; keeps the world pose when `worldPositionStays`, else keeps the local values.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  size_t childCount() const { return children_.size(); }
  Transform* GetChild(size_t i) const { return children_[i]; }
  const std::vector<Transform*>& children() const { return children_; }
  // A child by name, or a path of names "Arm/Hand"; nullptr when absent.
  Transform* Find(std::string_view path) const;
  Transform* root();
  bool IsChildOf(const Transform& other) const;
  int GetSiblingIndex() const;

  // Rises on every change of this transform's world pose (also through a parent); physics uses
  // it to tell a script's teleport from its own write-back.
  uint64_t poseVersion() const;
  // Process-wide; rises when objects are made, freed or reparented, gain a component, switch
  // active or change a local scale. The UI skips its layout pass while it holds.
  static uint64_t hierarchyVersion() { return hierarchyVersion_; }

 private:
  friend class GameObject;
  friend class SceneManager;
  friend struct World;
  void MarkDirty();
  void UpdateWorld() const;
  static void HierarchyChanged() { ++hierarchyVersion_; }
  inline static uint64_t hierarchyVersion_ = 1;

  // The links first, next to the component's own fields, for the same reason as in GameObject.
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};
  mutable Mat4 world_{1};
  mutable bool worldDirty_ = true;
  uint64_t version_ = 1;
};

// =============================================================================================
// GameObject: a name, tag, layer, active flag, a Transform and components. Objects belong to
// their scene; the scene owns them.

class Scene;

class GameObject final : public Object {
  // First, beside the handle: what waking, ending and freeing an object reads, so that a pass
  // over many objects touches one cache line of each.
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  Scene* scene_ = nullptr;
  bool activeSelf_ = true;
  bool destroying_ = false;

 public:
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  // Creates an object in the active scene (or under `parent`), active, with a Transform.
  static GameObject* Create(std::string name, Transform* parent = nullptr);

  Transform& transform() const { return *transform_; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  Scene* scene() const { return scene_; }

  // Adds a component; on an active object it wakes (Awake, OnEnable) at once.
  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponent(TypeOf<T>()));
  }
  Component* AddComponent(const TypeInfo& type);

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  Component* GetComponent(const TypeInfo& type) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Lookups over the loaded scenes (persistent objects included), active objects only.
  // Find takes a name or a path "Canvas/Play"; a leading '/' anchors the path at a root.
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  // The name path from the scene root: "Canvas/Top/Cash".
  std::string Path() const;

  ~GameObject() override;

 private:
  friend struct World;
  friend class Component;
  friend class Transform;
  friend class SceneManager;
  friend void Destroy(Object*);
  GameObject() = default;
};

// Object lifetime.
// Marks an object (with its children) or a component for destruction at the end of the frame.
void Destroy(Object* object);
// Moves a root object (with its children) to the persistent set that survives scene loads.
void DontDestroyOnLoad(GameObject* object);
// Deep-copies a hierarchy; references that point inside the copy are remapped to the copy.
// Without a parent the copy is a root where the original is; under a parent it keeps the
// original's local pose. The copy wakes once placed.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent = nullptr);

// Component searches over the loaded scenes, active and enabled components only.
Component* FindObjectOfType(const TypeInfo& type, bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return static_cast<T*>(FindObjectOfType(TypeOf<T>(), includeInactive));
}
std::vector<Component*> FindObjectsOfType(const TypeInfo& type, bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (Component* c : FindObjectsOfType(TypeOf<T>(), includeInactive)) out.push_back(static_cast<T*>(c));
  return out;
}

// =============================================================================================
// Scenes. A scene is a named tree of objects. Scenes are built by a builder (the content
// module registers one that reads content/scenes/NAME.json). Loading asked during a frame
// takes effect at the end of that frame: every non-persistent object is destroyed, the new
// scene is built, and its active objects wake (Awake, OnEnable) depth first in file order;
// what they destroy meanwhile goes at once, before the first frame starts anything.

class Scene {
 public:
  std::string name;
  int buildIndex = -1;
  const std::vector<GameObject*>& roots() const { return roots_; }
  size_t objectCount() const { return objects_.size(); }

 private:
  friend struct World;
  friend class GameObject;
  friend class Transform;
  friend class SceneManager;
  friend void DontDestroyOnLoad(GameObject*);
  std::vector<GameObject*> roots_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  bool unloading_ = false;  // its objects are being destroyed; nothing in it wakes
};

// Builds scene `name` into `scene` (objects created with CreateStaged). Returns false, having
// logged every error, when the scene cannot be built; the current scene then stays.
using SceneBuilder = std::function<bool(const std::string& name, Scene& scene)>;

class SceneManager {
 public:
  static void LoadScene(const std::string& name);
  static void LoadScene(int buildIndex);
  static void ReloadScene();
  // Loads now, outside a frame (the app's first scene, the harness's `load`).
  static bool LoadSceneNow(const std::string& name);
  static Scene& GetActiveScene();
  static void SetBuildList(std::vector<std::string> names);
  static const std::vector<std::string>& BuildList();
  static void SetSceneBuilder(SceneBuilder builder);
  static bool HasPendingLoad();
  // Creates an object inside a scene being built: it does not wake until the scene is live.
  static GameObject* CreateStaged(Scene& scene, std::string name, Transform* parent);
};

// =============================================================================================
// Time. deltaTime is scaled and 0 while timeScale is 0; inside fixed steps it is fixedDeltaTime.

struct Time {
  static inline float timeScale = 1.0f;
  static inline float deltaTime = 0.0f;
  static inline float unscaledDeltaTime = 0.0f;
  static inline float fixedDeltaTime = 0.02f;
  static inline double time = 0.0;          // scaled seconds since the app run started
  static inline double unscaledTime = 0.0;  // real seconds since the app run started
  static inline double fixedTime = 0.0;
  static inline int64_t frameCount = 0;
  static inline float maximumDeltaTime = 1.0f / 3.0f;  // longer frames are cut to this
};

// =============================================================================================
// Temporary folders

// A fresh folder under the system's temporary one (NAME-XXXXXX), removed with everything in it
// when the object goes; path() is empty when it cannot be made.
class TempDir {
 public:
  explicit TempDir(const std::string& name = "groundworks");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// =============================================================================================
// Screen: the size in pixels that canvases scale to and cameras draw on, one value for both.
// The platform sets it from the window's drawable size (again on every resize), or headless
// from --size; it is 1280 x 720 until then, and again after App::Reset().

struct Screen {
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;
  static Vec2 Size();
  // Sides below one pixel count as one.
  static void SetSize(int width, int height);
};

// =============================================================================================
// The app run and its frame.
//
// Frame order:
//  1. systems' input; callbacks posted to the main-thread queue
//  2. Start for every component that is due
//  3. fixed steps owed by scaled time: FixedUpdate, then each system's physics step (which
//     delivers contacts)
//  4. Update
//  5. scheduler: due delayed calls, then due routines
//  6. systems' tweens;  7. LateUpdate;  8. systems' render
//  9. end of frame: destroy what was marked; apply a requested scene load

class System {
 public:
  virtual ~System() = default;
  virtual void Input() {}
  virtual void FixedStep(float) {}
  virtual void AfterScheduler(float) {}  // tweens
  virtual void Render() {}
  virtual void EndOfFrame() {}
  // Called when a new app run starts (App::Reset) and before the system is removed.
  virtual void Reset() {}
};

class App {
 public:
  // Starts a new app run: destroys every object, resets time, the scheduler, every system and
  // every registered static. Every test begins with it.
  static void Reset();
  // Runs one frame that took `unscaledSeconds` of real time.
  static void Frame(float unscaledSeconds);
  // Systems (physics, tweens, audio, render) plug into the frame; not owned.
  static void AddSystem(System* system);
  static void RemoveSystem(System* system);
  static bool InFrame();
  // Quitting: the app loop stops after this frame.
  static void Quit();
  static bool QuitRequested();
};

// Class-wide values register how to go back to their app-start state:
//   RegisterStaticsReset([] { GamePlayScript::instance = nullptr; });
void RegisterStaticsReset(std::function<void()> reset);
void ResetStatics();

// Other threads hand work to the main thread here; it runs in step 1 of the next frame.
namespace MainThread {
void Post(std::function<void()> work);
}

// =============================================================================================
// Template definitions.

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_->children())
    if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : transform_->children())
    for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}

template <class T>
RefTarget RefTargetOf() {
  if constexpr (std::is_same_v<T, GameObject>) {
    return {"GameObject", [](GameObject& o) -> Object* { return &o; }};
  } else {
    return {T::kTypeName, [](GameObject& o) -> Object* { return o.GetComponent<T>(); }};
  }
}

template <class E, size_t N>
void Fields::Choice(std::string_view name, E& value, const std::array<const char*, N>& names) {
  const size_t current = size_t(value);
  std::string word = current < N ? names[current] : names[0];
  (*this)(name, word);
  for (size_t i = 0; i < N; ++i)
    if (word == names[i]) {
      value = E(i);
      return;
    }
  std::string expected = "one of ";
  for (size_t i = 0; i < N; ++i) expected += std::string(i ? ", " : "") + names[i];
  Reject(name, expected, "\"" + word + "\"");
}

template <class T>
void Fields::operator()(std::string_view name, Ref<T>& ref) {
  VisitRef(name, ref, RefTargetOf<T>());
}

template <class T>
void Fields::operator()(std::string_view name, std::vector<Ref<T>>& refs) {
  VisitRefList(
      name, ListAccess{[&] { return refs.size(); }, [&](size_t n) { refs.resize(n); }},
      [&](size_t i) -> RefBase& { return refs[i]; }, RefTargetOf<T>());
}

namespace detail {
template <class T>
concept HasMethods = requires(MethodTable<T>& m) {
  T::Methods(m);
};
template <class T>
concept HasStatics = requires(Fields& f) {
  T::Statics(f);
};
}  // namespace detail

template <class T>
const TypeInfo& TypeOf() {
  static const TypeInfo info = [] {
    TypeInfo t;
    t.name = T::kTypeName;
    if constexpr (std::is_default_constructible_v<T>) t.create = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (detail::HasMethods<T>) {
      MethodTable<T> table(t.methods);
      T::Methods(table);
    }
    if constexpr (detail::HasStatics<T>) t.statics = &T::Statics;
    t.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    t.ticks = T::OverridesATick();
    return t;
  }();
  return info;
}

template <class T>
void MethodTable<T>::operator()(std::string name, void (T::*fn)()) {
  out_.push_back({std::move(name), ArgType::None, [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); }});
}
template <class T>
void MethodTable<T>::operator()(std::string name, void (T::*fn)(int)) {
  out_.push_back({std::move(name), ArgType::Int,
                  [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(std::get<int>(a)); }});
}
template <class T>
void MethodTable<T>::operator()(std::string name, void (T::*fn)(float)) {
  out_.push_back({std::move(name), ArgType::Float,
                  [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(std::get<float>(a)); }});
}
template <class T>
void MethodTable<T>::operator()(std::string name, void (T::*fn)(bool)) {
  out_.push_back({std::move(name), ArgType::Bool,
                  [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(std::get<bool>(a)); }});
}
template <class T>
void MethodTable<T>::operator()(std::string name, void (T::*fn)(std::string)) {
  out_.push_back({std::move(name), ArgType::String,
                  [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(std::get<std::string>(a)); }});
}
template <class T>
void MethodTable<T>::operator()(std::string name, void (T::*fn)(const std::string&)) {
  out_.push_back({std::move(name), ArgType::String,
                  [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(std::get<std::string>(a)); }});
}
template <class T>
void MethodTable<T>::operator()(std::string name, void (T::*fn)(GameObject*)) {
  out_.push_back({std::move(name), ArgType::Object,
                  [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(std::get<GameObject*>(a)); }});
}

}  // namespace gw
