// What script lines name in the running game: component types and their instances, fields read
// by name (class-wide or of the instance), and PATHs to objects.
#include <charconv>

#include "engine/content/content.h"
#include "engine/platform/harness_internal.h"

namespace gw::harness {
namespace {

// Time's values as class-wide fields, read from copies so nothing is written back.
void TimeStatics(Fields& f) {
  // The visitor takes int and float references, so the clocks and the frame count are narrowed to
  // fit. A float near 131072 seconds moves in steps of 1/64 s, too coarse for exact comparison
  // late in a very long run.
  float timeScale = Time::timeScale, deltaTime = Time::deltaTime, unscaledDeltaTime = Time::unscaledDeltaTime;
  float fixedDeltaTime = Time::fixedDeltaTime, maximumDeltaTime = Time::maximumDeltaTime;
  float time = float(Time::time), unscaledTime = float(Time::unscaledTime), fixedTime = float(Time::fixedTime);
  int frameCount = int(Time::frameCount);
  f("timeScale", timeScale);
  f("deltaTime", deltaTime);
  f("unscaledDeltaTime", unscaledDeltaTime);
  f("fixedDeltaTime", fixedDeltaTime);
  f("maximumDeltaTime", maximumDeltaTime);
  f("time", time);
  f("unscaledTime", unscaledTime);
  f("fixedTime", fixedTime);
  f("frameCount", frameCount);
}

// Built on the first call and kept for the life of the program, so the pointer FindType hands out
// stays valid inside compiled script lines.
const TypeInfo& TimeType() {
  static const TypeInfo info = [] {
    TypeInfo t;
    t.name = "Time";
    t.statics = &TimeStatics;
    return t;
  }();
  return info;
}

// Records the first field called `name_`, reading only.
class ScriptFieldReader final : public Fields {
 public:
  explicit ScriptFieldReader(std::string_view name) : name_(name) {}
  FieldValue value;

  void operator()(std::string_view n, int& v) override { Scalar(n, v); }
  void operator()(std::string_view n, float& v) override { Scalar(n, v); }
  void operator()(std::string_view n, bool& v) override { Scalar(n, v); }
  void operator()(std::string_view n, std::string& v) override { Scalar(n, v); }
  void operator()(std::string_view n, Vec2&) override { Other(n, "Vec2"); }
  void operator()(std::string_view n, Vec3&) override { Other(n, "Vec3"); }
  void operator()(std::string_view n, Vec4&) override { Other(n, "Vec4"); }
  void operator()(std::string_view n, std::vector<int>& v) override { List(n, v); }
  void operator()(std::string_view n, std::vector<float>& v) override { List(n, v); }
  void operator()(std::string_view n, std::vector<std::string>& v) override { List(n, v); }
  void operator()(std::string_view n, std::vector<Vec3>&) override { Other(n, "Vec3 list"); }
  void VisitRef(std::string_view n, RefBase& ref, const RefTarget& target) override {
    if (!Take(n, FieldValue::Kind::Ref, target.typeName)) return;
    // Holds the object's plain pointer, null for an empty reference. It is meant for use at once,
    // not for keeping across frames.
    value.ref = ref.GetObject();
  }
  void VisitRefList(std::string_view n, const ListAccess& list, const std::function<RefBase&(size_t)>& at,
                    const RefTarget& target) override {
    if (!Take(n, FieldValue::Kind::RefList, std::string(target.typeName) + " list")) return;
    for (size_t i = 0, size = list.size(); i < size; ++i) value.refs.push_back(at(i).GetObject());
  }
  // An asset reads as its path, so a script compares it like any other text field.
  void VisitAsset(std::string_view n, AssetBase& asset) override {
    if (Take(n, FieldValue::Kind::Scalar, asset.kind())) value.scalar = asset.path;
  }
  void operator()(std::string_view n, std::vector<WiredCall>&) override { Other(n, "wired calls"); }
  void VisitStructList(std::string_view n, const ListAccess&, const std::function<void(size_t, Fields&)>&) override {
    Other(n, "struct list");
  }

 private:
  // Kind Missing doubles as "not found yet": the first field with the name is taken, and later
  // ones with the same name are ignored. The caller stores the value only when this returns true.
  bool Take(std::string_view n, FieldValue::Kind kind, std::string typeName) {
    if (value.kind != FieldValue::Kind::Missing || n != name_) return false;
    value.kind = kind;
    value.typeName = std::move(typeName);
    return true;
  }
  template <class T>
  void Scalar(std::string_view n, const T& v) {
    if (Take(n, FieldValue::Kind::Scalar, "value")) value.scalar = v;
  }
  template <class T>
  void List(std::string_view n, const std::vector<T>& v) {
    if (!Take(n, FieldValue::Kind::ScalarList, "list")) return;
    for (const T& e : v) value.list.emplace_back(e);
  }
  void Other(std::string_view n, const char* typeName) { Take(n, FieldValue::Kind::Other, typeName); }

  // A view, not a copy: the name must outlive the reader. ReadField keeps to this by using the
  // reader within a single call.
  std::string_view name_;
};

std::string SceneName() { return Quote(SceneManager::GetActiveScene().name); }

// Picks element `index` of a list field.
bool PickElement(FieldValue& v, const FieldName& name, std::string& error) {
  // The caller must have checked that name.index is set. Vec3 and struct lists are recorded as
  // kind Other, so they cannot be indexed and are reported as not a list.
  if (v.kind != FieldValue::Kind::ScalarList && v.kind != FieldValue::Kind::RefList) {
    error = name.type + "." + name.field + " is not a list";
    return false;
  }
  const size_t i = *name.index;
  const size_t size = v.kind == FieldValue::Kind::ScalarList ? v.list.size() : v.refs.size();
  // Indexes count from 0, so a list of 2 accepts 0 and 1 and refuses 2; an empty list refuses
  // every index.
  if (i >= size) {
    error = name.Text() + ": index " + std::to_string(i) + " is out of range (the list has " + std::to_string(size) +
            (size == 1 ? " element)" : " elements)");
    return false;
  }
  if (v.kind == FieldValue::Kind::ScalarList) {
    // The value becomes an ordinary scalar or reference, so CompareField and ResolvePath need no
    // case for list elements.
    v.scalar = v.list[i];
    v.kind = FieldValue::Kind::Scalar;
  } else {
    v.ref = v.refs[i];
    v.kind = FieldValue::Kind::Ref;
  }
  return true;
}

// Searches the active scene first, so an object there wins over a kept one with the same path.
// Only when both searches fail is the path walked again, to build the message.
PathTarget ResolveObjectPath(const ParsedPath& path) {
  const Scene& scene = SceneManager::GetActiveScene();
  const std::string& full = path.objectPath;
  // Objects kept across loads (DontDestroyOnLoad) are found while they are active.
  if (GameObject* found = FindObjectAtPath(scene, full)) return {found, nullptr, {}};
  if (GameObject* kept = GameObject::Find("/" + full)) return {kept, nullptr, {}};
  // Name the first part of the path that is missing.
  size_t end = full.find('/');
  // With no slash, end is npos and substr gives the whole path, which has already failed above. A
  // one-part path therefore returns here, and end is a real position below.
  if (!FindObjectAtPath(scene, full.substr(0, end)))
    return {nullptr, nullptr,
            path.text + " does not resolve: no object " + Quote(full.substr(0, end)) + " in scene " + SceneName()};
  size_t known = end;
  // Extends known to the longest prefix that resolves. For Car/Body/Wheel with Car present and
  // Body missing, known stays 3 and end becomes 8, so the child is the 4 characters from position
  // 4: "Car" has no child "Body". If only the last part is missing, end is npos and the child is
  // the rest of the path.
  while ((end = full.find('/', known + 1)) != std::string::npos && FindObjectAtPath(scene, full.substr(0, end)))
    known = end;
  const std::string child = full.substr(known + 1, end == std::string::npos ? std::string::npos : end - known - 1);
  return {nullptr, nullptr,
          path.text + " does not resolve: " + Quote(full.substr(0, known)) + " has no child " + Quote(child)};
}

}  // namespace

std::string FieldName::Text() const {
  std::string text = type + "." + field;
  if (index) text.append("[").append(std::to_string(*index)).append("]");
  return text;
}

const TypeInfo* FindType(std::string_view name, std::string& error) {
  // Tested before the registry, so the name Time always means the built-in clock values.
  if (name == "Time") return &TimeType();
  if (const TypeInfo* t = Types().Find(name)) return t;
  error = "unknown type " + Quote(name);
  return nullptr;
}

// The default search goes first and the wider one, with the flag set, is only a fallback. Returns
// null when the type has no isInstance or when neither search finds a component.
Component* InstanceOf(const TypeInfo& type) {
  if (!type.isInstance) return nullptr;
  if (Component* c = FindObjectOfType(type)) return c;
  return FindObjectOfType(type, true);
}

std::optional<CallName> ParseCallName(const ScriptWord& word, std::string& error) {
  const std::string& text = word.text;
  const size_t dot = text.find('.');
  // Both sides of the first dot must be non-empty. Only the type is looked up here; whether the
  // method exists is left to the caller.
  if (dot == std::string::npos || dot == 0 || dot + 1 == text.size()) {
    error = Quote(text) + " is not Type.Method";
    return std::nullopt;
  }
  const TypeInfo* type = FindType(text.substr(0, dot), error);
  if (!type) return std::nullopt;
  return CallName{type, text.substr(dot + 1)};
}

std::optional<FieldName> ParseFieldName(std::string_view text, std::string& error) {
  const size_t dot = text.find('.');
  const size_t bracket = text.find('[');
  FieldName out;
  // npos is the largest size_t, so bracket < dot is true only for a real bracket before the dot,
  // as in A[1].b. Car.wheels[2] passes with dot 3 and bracket 10, giving the field "wheels" and
  // index 2.
  if (dot == std::string_view::npos || dot == 0 || dot + 1 >= text.size() || bracket < dot) {
    error = Quote(text) + " is not Type.field";
    return std::nullopt;
  }
  out.type = std::string(text.substr(0, dot));
  out.field =
      std::string(text.substr(dot + 1, bracket == std::string_view::npos ? std::string_view::npos : bracket - dot - 1));
  if (bracket != std::string_view::npos) {
    size_t index = 0;
    const char* first = text.data() + bracket + 1;
    const char* last = text.data() + text.size() - 1;
    // Parsing into an unsigned type refuses [-1], and a number too large for size_t sets ec.
    // Requiring end to reach the closing bracket refuses [2x].
    const auto [end, ec] = std::from_chars(first, last, index);
    if (text.back() != ']' || ec != std::errc() || end != last) {
      error = Quote(text) + ": an index is written [N] with N a whole number, at the end";
      return std::nullopt;
    }
    out.index = index;
  }
  // Catches what the first test lets through: an empty field as in A.[0], and a second dot as in
  // A.b.c.
  if (out.field.empty() || out.field.find('.') != std::string::npos) {
    error = Quote(text) + " is not Type.field";
    return std::nullopt;
  }
  return out;
}

// Runs describe with a reader that records only the named field. If no field matches, the result
// keeps the kind Missing, which callers must test.
FieldValue ReadField(const std::function<void(Fields&)>& describe, std::string_view name) {
  ScriptFieldReader reader(name);
  describe(reader);
  return std::move(reader.value);
}

// Class-wide fields are tried first and win over an instance field of the same name. They also
// read without any instance in the scene, because one is looked up only when the class-wide read
// finds nothing.
FieldRead ReadTypeField(const TypeInfo& type, const FieldName& name) {
  FieldRead out;
  if (type.statics) out.value = ReadField(type.statics, name.field);
  if (out.value.kind == FieldValue::Kind::Missing && type.isInstance) {
    Component* instance = InstanceOf(type);
    if (!instance) {
      out.error = "no " + type.name + " in scene " + SceneName();
      return out;
    }
    out.value = ReadField([instance](Fields& f) { instance->Describe(f); }, name.field);
  }
  // The index is applied last, to whichever field was found. Without an index a list is returned
  // whole, and the caller decides whether to accept it.
  if (out.value.kind == FieldValue::Kind::Missing)
    out.error = type.name + " has no field " + Quote(name.field);
  else if (name.index)
    PickElement(out.value, name, out.error);
  return out;
}

std::optional<ParsedPath> ParsePath(const ScriptWord& word, std::string& error) {
  ParsedPath out;
  out.text = word.text;
  // For an object path type stays null, which is how ResolvePath tells the two forms apart.
  // @Car/Body is stored as Car/Body; empty paths and those with a slash at either end are refused.
  if (word.text.starts_with('@')) {
    out.objectPath = word.text.substr(1);
    if (out.objectPath.empty() || out.objectPath.starts_with('/') || out.objectPath.ends_with('/')) {
      error = Quote(word.text) + " is not an object path (@Name/Child)";
      return std::nullopt;
    }
    return out;
  }
  auto field = ParseFieldName(word.text, error);
  if (!field) {
    // Replaces the message from ParseFieldName, which would mention only the Type.field form.
    error = Quote(word.text) + " is not a PATH (@object/path or Type.field)";
    return std::nullopt;
  }
  // An unknown type fails while the script compiles, but an unknown field shows up only in
  // ResolvePath, when the field is read.
  out.type = FindType(field->type, error);
  if (!out.type) return std::nullopt;
  out.field = std::move(*field);
  return out;
}

// Looks everything up afresh on each call, so a caller that steps frames should resolve again, as
// RunDriveTo does, to follow a reference that changes. On failure the object is null and the error
// is set.
PathTarget ResolvePath(const ParsedPath& path) {
  if (!path.type) return ResolveObjectPath(path);
  FieldRead read = ReadTypeField(*path.type, path.field);
  if (!read.error.empty()) return {nullptr, nullptr, path.text + " does not resolve: " + read.error};
  const FieldValue& v = read.value;
  if (v.kind == FieldValue::Kind::RefList)
    return {nullptr, nullptr, path.text + " does not resolve: the field is a list; name an element with [i]"};
  if (v.kind != FieldValue::Kind::Ref)
    return {nullptr, nullptr, path.text + " does not resolve: the field holds a " + v.typeName + ", not a reference"};
  if (!v.ref) return {nullptr, nullptr, path.text + " does not resolve: the reference is empty"};
  if (auto* object = dynamic_cast<GameObject*>(v.ref)) return {object, nullptr, {}};
  auto* component = dynamic_cast<Component*>(v.ref);
  // A reference that is not a GameObject is taken as a component, and its owning object is
  // returned with it so callers can rely on object alone.
  return {&component->gameObject(), component, {}};
}

}  // namespace gw::harness
