// The JSON field reader: sets the fields a component (or struct) describes from one JSON object,
// resolves "@path" references and wired calls, and reports unknown fields and wrong values.
#include <algorithm>

#include "engine/content/content_internal.h"

namespace gw::content {
namespace {

// Collects the names a Describe visits, for "expected a field of T (a, b, c)".
class FieldNames final : public Fields {
 public:
  std::string list;
  void operator()(std::string_view n, int&) override { Add(n); }
  void operator()(std::string_view n, float&) override { Add(n); }
  void operator()(std::string_view n, bool&) override { Add(n); }
  void operator()(std::string_view n, std::string&) override { Add(n); }
  void operator()(std::string_view n, Vec2&) override { Add(n); }
  void operator()(std::string_view n, Vec3&) override { Add(n); }
  void operator()(std::string_view n, Vec4&) override { Add(n); }
  void operator()(std::string_view n, std::vector<int>&) override { Add(n); }
  void operator()(std::string_view n, std::vector<float>&) override { Add(n); }
  void operator()(std::string_view n, std::vector<std::string>&) override { Add(n); }
  void operator()(std::string_view n, std::vector<Vec3>&) override { Add(n); }
  void VisitRef(std::string_view n, RefBase&, const RefTarget&) override { Add(n); }
  void VisitRefList(std::string_view n, const ListAccess&, const std::function<RefBase&(size_t)>&,
                    const RefTarget&) override {
    Add(n);
  }
  void VisitAsset(std::string_view n, AssetBase&) override { Add(n); }
  void operator()(std::string_view n, std::vector<WiredCall>&) override { Add(n); }
  // Names the list only and does not descend; the fields of an entry are listed when ReadFields
  // reports on that entry.
  void VisitStructList(std::string_view n, const ListAccess&, const std::function<void(size_t, Fields&)>&) override {
    Add(n);
  }

 private:
  void Add(std::string_view n) {
    if (!list.empty()) list += ", ";
    list += n;
  }
};

// Assigning a path through CopyFrom also drops whatever the asset had cached.
struct AssetPath final : AssetBase {
  // Never asked here: VisitAsset takes the kind from the real asset and uses this object only to
  // carry a path.
  const char* kind() const override { return ""; }
};

// A resolved reference: `ok` with a null object means empty (or, for a template built on its
// own, a scene-root reference that is not checked).
struct Resolved {
  // False by default, so a plain `return {}` in Resolve means failure, already reported.
  bool ok = false;
  GameObject* object = nullptr;
};

// Turns a reference value into an object. Null and "" are valid and empty. In a template, "@Door"
// is looked up among the template's own objects and "@/Door" among the scene's.
Resolved Resolve(const json& v, const Where& at, ReadContext& ctx) {
  if (v.is_null() || (v.is_string() && v.get_ref<const std::string&>().empty())) return {true, nullptr};
  // The line above has already returned for "", so index 0 is a real character here.
  if (!v.is_string() || v.get_ref<const std::string&>()[0] != '@') {
    ctx.report.Add(at, "a reference \"@path\" or null", DescribeValue(v));
    return {};
  }
  const std::string& text = v.get_ref<const std::string&>();
  std::string_view path = std::string_view(text).substr(1);
  const Scope* scope = &ctx.scope;
  if (!path.empty() && path.front() == '/') {
    path.remove_prefix(1);
    // The scene's own scope has no outer scene, so there "@/Canvas" and "@Canvas" find the same
    // object.
    if (scope->scene) {
      if (scope->sceneRefsUnchecked) return {true, nullptr};
      scope = scope->scene;
    }
  }
  // Looks up by string_view without building a string, which works because PathMap's hash and
  // equality are transparent.
  if (auto it = scope->paths.find(path); it != scope->paths.end()) return {true, it->second};
  ctx.report.Add(at,
                 scope->scene ? "a reference to an object of this template (\"@\" is its root, \"@/path\" the scene's)"
                              : "a reference to an object of this scene",
                 Quote(text) + ", which names no object");
  return {};
}

// An empty reference clears `ref`, while a broken one is reported and leaves `ref` as it was.
void ReadRef(const json& v, const Where& at, RefBase& ref, const RefTarget& target, ReadContext& ctx) {
  const Resolved r = Resolve(v, at, ctx);
  if (!r.ok) return;
  if (!r.object) {
    ref.Reset();
    return;
  }
  // `pick` takes from the object what the field can hold; null means the object lacks the wanted
  // component, which is an error rather than an empty reference.
  if (Object* picked = target.pick(*r.object)) {
    ref.Set(picked);
    return;
  }
  ctx.report.Add(at, std::string("an object with a ") + target.typeName + " component",
                 DescribeValue(v) + ", which has none");
}

bool HasComponentNamed(const GameObject& go, const std::string& type) {
  for (const auto& c : go.components())
    if (c->Type().name == type) return true;
  return false;
}

std::string MethodList(const TypeInfo& type) {
  std::string list;
  for (const Method& m : type.methods) list += (list.empty() ? "" : ", ") + m.name;
  return list.empty() ? "none" : list;
}

// The "arg" of a wired call, typed by the operation it calls.
bool ReadCallArg(const json& call, const Where& at, const Method& method, const std::string& name, WiredCall& out,
                 ReadContext& ctx) {
  const auto a = call.find("arg");
  if (a == call.end()) {
    // Numbers may come from the event itself (a slider's value); other kinds must be written.
    if (method.arg == ArgType::None || method.arg == ArgType::Int || method.arg == ArgType::Float) return true;
    ctx.report.Add(at, std::string("an \"arg\" (") + ArgTypeName(method.arg) + ") for " + name, "none");
    return false;
  }
  const Where aw = at / "arg";
  // Stores the value if the reader gave one. On nullopt the reader has already reported the fault,
  // so nothing is added here.
  auto set = [&out](auto value) {
    if (value) out.arg = std::move(*value);
    return value.has_value();
  };
  switch (method.arg) {
    // The key's presence is what counts: even "arg": null is refused for an operation that takes
    // none.
    case ArgType::None:
      ctx.report.Add(aw, "no \"arg\" (" + name + " takes none)", DescribeValue(*a));
      return false;
    case ArgType::Int:
      return set(ReadInt(*a, aw, ctx.report));
    case ArgType::Float:
      return set(ReadFloat(*a, aw, ctx.report));
    case ArgType::Bool:
      return set(ReadBool(*a, aw, ctx.report));
    case ArgType::String:
      return set(ReadString(*a, aw, ctx.report));
    case ArgType::Object: {
      const Resolved r = Resolve(*a, aw, ctx);
      // A null reference is a valid argument and is stored as an empty Ref.
      if (r.ok) out.arg = Ref<GameObject>(r.object);
      return r.ok;
    }
  }
  return false;
}

// One wired call {"target": "@path", "call": "Type.Method", "arg": value}; false when broken.
bool ReadCall(const json& c, const Where& at, WiredCall& out, ReadContext& ctx) {
  if (!c.is_object()) {
    ctx.report.Add(at, "a wired call {\"target\": \"@path\", \"call\": \"Type.Method\"}", DescribeValue(c));
    return false;
  }
  bool ok = true;
  for (auto it = c.begin(); it != c.end(); ++it) {
    if (it.key() == "target" || it.key() == "call" || it.key() == "arg") continue;
    ctx.report.Add(at / it.key(), "a key of a wired call (target, call, arg)", Quote(it.key()));
    ok = false;
  }
  GameObject* target = nullptr;
  bool targetChecked = false;
  const auto t = c.find("target");
  // Resolve would accept null and "" as an empty reference, but a call needs a target, so they are
  // refused before it is asked.
  if (t == c.end() || t->is_null() || (t->is_string() && t->get_ref<const std::string&>().empty())) {
    ctx.report.Add(at / "target", "a target \"@path\"", t == c.end() ? "none" : DescribeValue(*t));
    ok = false;
  } else {
    const Resolved r = Resolve(*t, at / "target", ctx);
    ok = ok && r.ok;
    target = r.object;
    // Stays false for a "@/..." target in a template built on its own: Resolve succeeds with no
    // object, and the component check below must not dereference it.
    targetChecked = r.object != nullptr;
  }
  const auto call = c.find("call");
  if (call == c.end() || !call->is_string()) {
    ctx.report.Add(at / "call", "a call \"Type.Method\"", call == c.end() ? "none" : DescribeValue(*call));
    return false;
  }
  const std::string& name = call->get_ref<const std::string&>();
  const size_t dot = name.find('.');
  // Splits at the first dot: "Door.Open" looks up type "Door" and then operation "Open". A name
  // without a dot gets no type and is reported below.
  const TypeInfo* type = dot == std::string::npos ? nullptr : Types().Find(std::string_view(name).substr(0, dot));
  if (!type) {
    ctx.report.Add(at / "call", "a call \"Type.Method\" on a registered component type", Quote(name));
    return false;
  }
  const Method* method = type->FindMethod(std::string_view(name).substr(dot + 1));
  if (!method) {
    ctx.report.Add(at / "call", "an operation of " + type->name + " (" + MethodList(*type) + ")", Quote(name));
    // No return here: the type is known, so the target can still be checked for that component.
    ok = false;
  }
  if (targetChecked && !HasComponentNamed(*target, type->name)) {
    ctx.report.Add(at / "target", "an object with a " + type->name + " component (the call's type)",
                   DescribeValue(*t) + ", which has none");
    ok = false;
  }
  // Needs the method, because its declared argument type decides how "arg" is read.
  if (method && !ReadCallArg(c, at, *method, name, out, ctx)) ok = false;
  out.target = target;
  out.call = name;
  return ok;
}

class FieldReader final : public Fields {
 public:
  FieldReader(const json& object, const Where& at, ReadContext& ctx) : object_(object), at_(at), ctx_(ctx) {}

  bool Visited(const std::string& key) const {
    // Compares the addresses of keys, not their text. It works only for keys reached through
    // `object_` itself, as Take and ReadFields do; a copy of the key would never match.
    return std::find(visited_.begin(), visited_.end(), &key) != visited_.end();
  }
  size_t visitedCount() const { return visited_.size(); }

  // Lets a describe function refuse a value by its own rules; the error is placed on field `n` of
  // this object.
  void Reject(std::string_view n, std::string_view expected, std::string_view found) override {
    ctx_.report.Add(at_ / n, std::string(expected), std::string(found));
  }

  void operator()(std::string_view n, int& v) override { Plain(n, v, ReadInt); }
  void operator()(std::string_view n, float& v) override { Plain(n, v, ReadFloat); }
  void operator()(std::string_view n, bool& v) override { Plain(n, v, ReadBool); }
  void operator()(std::string_view n, std::string& v) override { Plain(n, v, ReadString); }
  void operator()(std::string_view n, Vec2& v) override { Plain(n, v, ReadVec2); }
  void operator()(std::string_view n, Vec3& v) override { Plain(n, v, ReadVec3); }
  void operator()(std::string_view n, Vec4& v) override { Plain(n, v, ReadVec4); }
  void operator()(std::string_view n, std::vector<int>& v) override {
    List(n, v, ReadInt, "an array of whole numbers");
  }
  void operator()(std::string_view n, std::vector<float>& v) override { List(n, v, ReadFloat, "an array of numbers"); }
  void operator()(std::string_view n, std::vector<std::string>& v) override {
    List(n, v, ReadString, "an array of strings");
  }
  void operator()(std::string_view n, std::vector<Vec3>& v) override {
    List(n, v, ReadVec3, "an array of [x, y, z] arrays");
  }

  void VisitRef(std::string_view n, RefBase& ref, const RefTarget& target) override {
    if (const json* j = Take(n)) ReadRef(*j, at_ / n, ref, target, ctx_);
  }

  void VisitRefList(std::string_view n, const ListAccess& list, const std::function<RefBase&(size_t)>& at,
                    const RefTarget& target) override {
    const json* j = Take(n);
    if (!j) return;
    const Where w = at_ / n;
    if (!j->is_array()) {
      ctx_.report.Add(w, "an array of references \"@path\"", DescribeValue(*j));
      return;
    }
    // Sized before any element is asked for, since `at(i)` must have an entry to return. Here `at`
    // is the element accessor, and `w / i` is the place in the file.
    list.resize(j->size());
    // Elements are read independently: a broken one is reported and keeps what resize left there,
    // and the rest are still set. Plain lists differ, as List replaces them whole or not at all.
    for (size_t i = 0; i < j->size(); ++i) ReadRef((*j)[i], w / i, at(i), target, ctx_);
  }

  void VisitAsset(std::string_view n, AssetBase& asset) override {
    const json* j = Take(n);
    if (!j) return;
    const Where w = at_ / n;
    AssetPath value;
    if (j->is_string()) {
      const std::string& path = j->get_ref<const std::string&>();
      // A path that fails the check leaves the asset unchanged. The empty string skips the check
      // and is copied below as an empty path.
      if (!path.empty() && !ctx_.assets.Check(path, asset.kind(), ctx_.owner, w, ctx_.report)) return;
      // In validation, Check has already tried the loader and reported faults as content errors,
      // so loading here is left to run time, where faults go to the log.
      if (!path.empty() && !Validating()) LoadSceneAsset(path, asset.kind(), ctx_.owner);
      value.path = path;
    } else if (!j->is_null()) {
      ctx_.report.Add(w, std::string("a ") + asset.kind() + " path or null", DescribeValue(*j));
      return;
    }
    // Null also arrives here, with `value` as it was constructed, so writing null overrides the
    // asset the component had by default.
    asset.CopyFrom(value);
  }

  void operator()(std::string_view n, std::vector<WiredCall>& calls) override {
    const json* j = Take(n);
    if (!j) return;
    const Where w = at_ / n;
    if (!j->is_array()) {
      ctx_.report.Add(w, "an array of wired calls", DescribeValue(*j));
      return;
    }
    std::vector<WiredCall> out(j->size());
    bool ok = true;
    // ReadCall stands before `&& ok` on purpose: the other way round, the first broken call would
    // stop the later ones from being read and their faults from being listed.
    for (size_t i = 0; i < j->size(); ++i) ok = ReadCall((*j)[i], w / i, out[i], ctx_) && ok;
    // All or nothing: one broken call leaves the component's earlier list in place.
    if (ok) calls = std::move(out);
  }

  void VisitStructList(std::string_view n, const ListAccess& list,
                       const std::function<void(size_t, Fields&)>& describe) override {
    const json* j = Take(n);
    if (!j) return;
    const Where w = at_ / n;
    if (!j->is_array()) {
      ctx_.report.Add(w, "an array of objects", DescribeValue(*j));
      return;
    }
    list.resize(j->size());
    std::string what = "\"";
    // Stands in for the type name in unknown-field errors: for a list called waves they say: a
    // field of "waves" entries.
    what.append(n).append("\" entries");
    for (size_t i = 0; i < j->size(); ++i) {
      if (!(*j)[i].is_object()) {
        ctx_.report.Add(w / i, "an object", DescribeValue((*j)[i]));
        // Reported and skipped, but the entry made by resize stays, so later entries keep the same
        // index as in the file.
        continue;
      }
      // Each entry gets its own reader, so unknown keys are found per entry. The temporary place
      // `w / i` lives until this call ends, which is as long as that reader needs it.
      ReadFields((*j)[i], w / i, {}, [&](Fields& f) { describe(i, f); }, what, ctx_);
    }
  }

 private:
  // Finds a field's value and marks its key as known, even if the value then proves wrong, so a
  // bad value is not also reported as an unknown field. A missing key returns nullptr, and the
  // callers then leave the field at its default.
  const json* Take(std::string_view name) {
    const auto it = object_.find(name);
    if (it == object_.end()) return nullptr;
    // A describe function may name a field twice; recording it once keeps visitedCount equal to
    // the number of distinct keys, which ReadFields relies on.
    if (!Visited(it.key())) visited_.push_back(&it.key());
    return &it.value();
  }

  template <class T, class Read>
  void Plain(std::string_view n, T& v, Read read) {
    // The field changes only if the key is present and its value reads well.
    if (const json* j = Take(n))
      if (auto x = read(*j, at_ / n, ctx_.report)) v = std::move(*x);
  }

  template <class T, class Read>
  void List(std::string_view n, std::vector<T>& v, Read read, const char* expected) {
    const json* j = Take(n);
    if (!j) return;
    const Where w = at_ / n;
    if (!j->is_array()) {
      ctx_.report.Add(w, expected, DescribeValue(*j));
      return;
    }
    std::vector<T> out;
    out.reserve(j->size());
    bool ok = true;
    for (size_t i = 0; i < j->size(); ++i) {
      auto x = read((*j)[i], w / i, ctx_.report);
      // Reading goes on after a fault so that each bad element is listed. For [1, "x", 3] read as
      // whole numbers, one error lands on index 1, `out` holds two values, and `v` is left alone.
      ok = ok && x.has_value();
      if (x) out.push_back(std::move(*x));
    }
    if (ok) v = std::move(out);
  }

  const json& object_;
  // Held by reference, like the object and the context, so all three must outlive the reader.
  const Where& at_;
  ReadContext& ctx_;
  std::vector<const std::string*> visited_;
};

}  // namespace

// Runs `describe` over the object, then accounts for every key. Missing fields are not errors;
// only keys that nobody claimed are.
void ReadFields(const json& object, const Where& at, std::initializer_list<std::string_view> reserved,
                const std::function<void(Fields&)>& describe, const std::string& typeName, ReadContext& ctx) {
  FieldReader reader(object, at, ctx);
  describe(reader);
  size_t expected = reader.visitedCount();
  for (std::string_view key : reserved) expected += object.contains(key) ? 1 : 0;
  // Equal counts prove there is no unknown key, so the usual case skips the search. With type and
  // enabled reserved, {"type", "enabled", "speed"} gives 1 visited + 2 reserved = 3 keys. This
  // holds only while `describe` visits no reserved name, which would be counted twice.
  if (expected == object.size()) return;
  std::string names;
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (reader.Visited(it.key()) || std::find(reserved.begin(), reserved.end(), it.key()) != reserved.end()) continue;
    // The field names are gathered at the first unknown key and reused for the others; "it has
    // none" also makes `names` non-empty. This runs `describe` a second time, so it must tolerate
    // being repeated.
    if (names.empty()) {
      FieldNames lister;
      describe(lister);
      names = lister.list.empty() ? "it has none" : lister.list;
    }
    ctx.report.Add(at / it.key(), "a field of " + typeName + " (" + names + ")", Quote(it.key()));
  }
}

}  // namespace gw::content
