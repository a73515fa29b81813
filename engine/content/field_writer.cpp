// The JSON field writer: prints components, objects and scenes in the scene-file shape (for the
// harness's print and print.scene), and finds the object a reference field points at.
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/content/content_internal.h"

namespace gw {
namespace content {

// Prints live components, objects and scenes as JSON by giving each component's Describe a visitor
// that copies the fields out instead of loading them. SceneToJson walks the roots, ObjectToJson
// recurses through the children and calls ComponentToJson, and a FieldWriter puts each visited
// field into the json object it was given. Floats go through one conversion that keeps their text
// short, and references become "@path" strings or null. ReferencedObject runs the same Describe
// with a RefFinder, which picks out a single reference and prints nothing.
json FloatToJson(float v) {
  // JSON has no NaN or infinity, so these print as null.
  if (!std::isfinite(v)) return nullptr;
  if (v == 0) return 0.0;  // no "-0.0" in print-outs
  char text[32];
  // to_chars gives the shortest text that reads back as the same float, and reparsing that as a
  // double keeps print-outs short: 0.1f becomes 0.1, where plain widening would give
  // 0.10000000149011612. It adds no terminator, so one byte of the buffer is held back for the one
  // strtod needs.
  const auto end = std::to_chars(text, text + sizeof text - 1, v).ptr;
  *end = '\0';
  return std::strtod(text, nullptr);
}

json RefToJson(const RefBase& ref) {
  Object* o = ref.GetObject();
  GameObject* go = dynamic_cast<GameObject*>(o);
  // A component reference prints as the path of its object, so the component's type does not show.
  // An empty reference fails both casts and ends as null.
  if (auto* c = dynamic_cast<Component*>(o)) go = &c->gameObject();
  if (!go) return nullptr;
  std::string text = "@";
  text += go->Path();
  return text;
}

namespace {

template <int N>
json VectorToJson(const glm::vec<N, float>& v) {
  json out = json::array();
  for (int i = 0; i < N; ++i) out.push_back(FloatToJson(v[i]));
  return out;
}

json CallToJson(const WiredCall& call) {
  json out = {{"target", RefToJson(call.target)}, {"call", call.call}};
  // A call without an argument (monostate) gets no "arg" key at all. Floats and object references
  // need their own branches; the last branch stores the value as it is, which would widen a float.
  std::visit(
      [&out](const auto& arg) {
        using A = std::decay_t<decltype(arg)>;
        if constexpr (std::is_same_v<A, float>)
          out["arg"] = FloatToJson(arg);
        else if constexpr (std::is_same_v<A, Ref<GameObject>>)
          out["arg"] = RefToJson(arg);
        else if constexpr (!std::is_same_v<A, std::monostate>)
          out["arg"] = arg;
      },
      call.arg);
  return out;
}

// Writes into a json object owned by the caller, which must outlive the writer. The fields arrive
// as mutable references because the Fields interface also serves loading; here they are only read.
// A name visited twice keeps its last value.
class FieldWriter final : public Fields {
 public:
  explicit FieldWriter(json& out) : out_(out) {}
  void operator()(std::string_view n, int& v) override { Set(n, v); }
  void operator()(std::string_view n, float& v) override { Set(n, FloatToJson(v)); }
  void operator()(std::string_view n, bool& v) override { Set(n, v); }
  void operator()(std::string_view n, std::string& v) override { Set(n, v); }
  void operator()(std::string_view n, Vec2& v) override { Set(n, VectorToJson(v)); }
  void operator()(std::string_view n, Vec3& v) override { Set(n, VectorToJson(v)); }
  void operator()(std::string_view n, Vec4& v) override { Set(n, VectorToJson(v)); }
  void operator()(std::string_view n, std::vector<int>& v) override { Set(n, v); }
  void operator()(std::string_view n, std::vector<float>& v) override { List(n, v, FloatToJson); }
  void operator()(std::string_view n, std::vector<std::string>& v) override { Set(n, v); }
  void operator()(std::string_view n, std::vector<Vec3>& v) override {
    List(n, v, [](const Vec3& e) { return VectorToJson(e); });
  }
  void VisitRef(std::string_view n, RefBase& ref, const RefTarget&) override { Set(n, RefToJson(ref)); }
  // Elements are reached through the callback because the list's concrete type is hidden. An empty
  // list prints as [], while an unset element prints as null and so keeps the later indices in
  // place.
  void VisitRefList(std::string_view n, const ListAccess& list, const std::function<RefBase&(size_t)>& at,
                    const RefTarget&) override {
    json out = json::array();
    for (size_t i = 0; i < list.size(); ++i) out.push_back(RefToJson(at(i)));
    Set(n, std::move(out));
  }
  void VisitAsset(std::string_view n, AssetBase& asset) override {
    Set(n, asset.path.empty() ? json(nullptr) : json(asset.path));
  }
  void operator()(std::string_view n, std::vector<WiredCall>& calls) override { List(n, calls, CallToJson); }
  void VisitStructList(std::string_view n, const ListAccess& list,
                       const std::function<void(size_t, Fields&)>& describe) override {
    json out = json::array();
    for (size_t i = 0; i < list.size(); ++i) {
      // Each element gets a fresh object and its own writer, so structs holding lists of structs
      // nest by recursion. The move comes after describe, since the writer fills this very object.
      json item = json::object();
      FieldWriter w(item);
      describe(i, w);
      out.push_back(std::move(item));
    }
    Set(n, std::move(out));
  }

 private:
  void Set(std::string_view n, json value) { out_[std::string(n)] = std::move(value); }
  template <class T, class Convert>
  void List(std::string_view n, const std::vector<T>& items, Convert convert) {
    json out = json::array();
    for (const T& item : items) out.push_back(convert(item));
    Set(n, std::move(out));
  }
  json& out_;
};

// Finds one reference field (or list element) by name.
class RefFinder final : public SkipFields {
 public:
  // A negative index asks for a single reference field; zero or more asks for that element of a
  // list field.
  RefFinder(std::string_view field, int index) : field_(field), index_(index) {}
  // Stays empty when no field matched, and holds a null pointer when the field matched but points
  // at no object. Callers can tell the two apart.
  std::optional<GameObject*> found;
  void VisitRef(std::string_view n, RefBase& ref, const RefTarget&) override {
    if (n == field_ && index_ < 0) Take(ref);
  }
  void VisitRefList(std::string_view n, const ListAccess& list, const std::function<RefBase&(size_t)>& at,
                    const RefTarget&) override {
    // The sign is tested before the cast, as -1 would turn into a huge size_t. An index past the
    // end leaves the result empty.
    if (n == field_ && index_ >= 0 && size_t(index_) < list.size()) Take(at(size_t(index_)));
  }

 private:
  void Take(const RefBase& ref) {
    Object* o = ref.GetObject();
    if (auto* c = dynamic_cast<Component*>(o))
      found = &c->gameObject();
    else
      found = dynamic_cast<GameObject*>(o);
  }
  std::string_view field_;
  int index_;
};

// A layer without a name prints as its number, so the value is not lost.
json LayerToJson(int layer) {
  const std::string_view name = LayerName(layer);
  return name.empty() ? json(layer) : json(std::string(name));
}

}  // namespace
}  // namespace content

using content::json;

nlohmann::json ComponentToJson(Component& component) {
  json out = {{"type", component.Type().name}, {"enabled", component.enabled()}};
  // The transform is read directly: its Describe writes the pose back, which counts as a move.
  if (auto* t = dynamic_cast<Transform*>(&component)) {
    out["position"] = content::VectorToJson(t->localPosition());
    out["rotation"] = content::VectorToJson(t->localEulerAngles());
    out["scale"] = content::VectorToJson(t->localScale());
    return out;
  }
  // The writer adds to the object that already holds "type" and "enabled", so fields sit beside
  // them at the same level.
  content::FieldWriter writer(out);
  component.Describe(writer);
  return out;
}

nlohmann::json ObjectToJson(const GameObject& object) {
  const Transform& t = object.transform();
  json out = {{"name", object.name},
              {"tag", object.tag},
              {"layer", content::LayerToJson(object.layer)},
              {"active", object.activeSelf()},
              {"position", content::VectorToJson(t.localPosition())},
              {"rotation", content::VectorToJson(t.localEulerAngles())},
              {"scale", content::VectorToJson(t.localScale())}};
  json components = json::array();
  for (const auto& c : object.components()) {
    // The Transform is already printed as the object's own position, rotation and scale.
    if (c.get() == &t) continue;
    json printed = ComponentToJson(*c);
    // The first RectTransform prints as the "rect" shorthand it is loaded from.
    if (c->Type().name == "RectTransform" && !out.contains("rect")) {
      // The key "rect" implies the type. Any further RectTransform keeps its "type" and goes into
      // the components list.
      printed.erase("type");
      out["rect"] = std::move(printed);
    } else {
      components.push_back(std::move(printed));
    }
  }
  // Empty "components" and "children" are left out rather than printed as [].
  if (!components.empty()) out["components"] = std::move(components);
  if (t.childCount() > 0) {
    json children = json::array();
    for (Transform* child : t.children()) children.push_back(ObjectToJson(child->gameObject()));
    out["children"] = std::move(children);
  }
  return out;
}

nlohmann::json SceneToJson(const Scene& scene) {
  json objects = json::array();
  for (GameObject* root : scene.roots()) objects.push_back(ObjectToJson(*root));
  return {{"scene", scene.name}, {"objects", std::move(objects)}};
}

nlohmann::json StaticsToJson(const TypeInfo& type) {
  json out = json::object();
  // A type without statics prints as {}.
  if (type.statics) {
    content::FieldWriter writer(out);
    type.statics(writer);
  }
  return out;
}

std::optional<GameObject*> ReferencedObject(Component& component, std::string_view field, int index) {
  content::RefFinder finder(field, index);
  component.Describe(finder);
  return finder.found;
}

}  // namespace gw
