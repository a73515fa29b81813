// Building scenes from files in two passes: first the object tree with its components (placing
// templates and their overrides), then every component's fields once all paths are known.
#include <algorithm>
#include <array>
#include <deque>

#include "engine/content/content_internal.h"

namespace gw::content {
namespace {

// Turns scene and template JSON into live objects, with one Builder for each file built. Pass one
// creates the objects, poses them, expands templates and attaches components, but only queues each
// component's JSON. Finish then indexes the scene and reads the queue in order, so a reference may
// name an object that comes later in the file. Most faults are reported and building goes on,
// which lets one run list many of them. The queue points into the parsed documents, so these must
// stay alive until Finish returns.
constexpr std::array<std::string_view, 6> kPoseKeys = {"tag", "layer", "active", "position", "rotation", "scale"};
// Holds the pose keys too, so a plain object accepts them. "template" and "set" are absent because
// Place allows them on its own. The lists spelled out in the error messages must be kept in step
// with these arrays.
constexpr std::array<std::string_view, 10> kObjectKeys = {"name",     "tag",   "layer", "active",     "position",
                                                          "rotation", "scale", "rect",  "components", "children"};

bool IsPoseKey(std::string_view key) { return std::find(kPoseKeys.begin(), kPoseKeys.end(), key) != kPoseKeys.end(); }
bool IsObjectKey(std::string_view key) {
  return std::find(kObjectKeys.begin(), kObjectKeys.end(), key) != kObjectKeys.end();
}

// With two components of the same type on an object, only the first can be reached, so a "set"
// entry cannot address the second.
Component* FirstComponentNamed(const GameObject& go, std::string_view type) {
  for (const auto& c : go.components())
    if (c->Type().name == type) return c.get();
  return nullptr;
}

std::string ComponentNames(const GameObject& go) {
  std::string list;
  for (const auto& c : go.components()) list += (list.empty() ? "" : ", ") + c->Type().name;
  return list;
}

// Used for one build only: create it, run one of the two pass-one methods, then call Finish once.
// The reports and the queue add up over its lifetime.
class Builder {
 public:
  Builder(Scene& scene, std::vector<ContentError>& errors, std::string file)
      : scene_(scene), report_(errors), file_(std::move(file)) {
    // The scene's own scope has to exist before anything is built, since scopes_.front() is passed
    // to the root objects and linked from every template scope.
    scopes_.emplace_back();
  }

  Report& report() { return report_; }
  const std::string& file() const { return file_; }

  // Pass one for a scene file: {"scene": NAME, "objects": [...]}.
  void BuildSceneFile(const json& doc, const std::string* expectedName) {
    const Where top{&file_, {}};
    if (!doc.is_object()) {
      report_.Add(top, "an object {\"scene\": NAME, \"objects\": [...]}", DescribeValue(doc));
      return;
    }
    for (auto k = doc.begin(); k != doc.end(); ++k)
      if (k.key() != "scene" && k.key() != "objects")
        report_.Add(top / k.key(), "a key of a scene (scene, objects)", Quote(k.key()));
    if (const auto s = doc.find("scene"); s == doc.end()) {
      report_.Add(top, "a \"scene\" name", "none");
    } else if (auto name = ReadString(*s, top / "scene", report_)) {
      // Without an expected name, as when building from text in memory, any name will do. A scene
      // that already has a name keeps it.
      if (expectedName && *name != *expectedName)
        report_.Add(top / "scene", Quote(*expectedName) + " (the file's name)", Quote(*name));
      else if (scene_.name.empty())
        scene_.name = std::move(*name);
    }
    const auto objects = doc.find("objects");
    if (objects == doc.end()) {
      report_.Add(top, "an \"objects\" array", "none");
    } else if (!objects->is_array()) {
      report_.Add(top / "objects", "an array of objects", DescribeValue(*objects));
    } else if (WithinLimit(templates_.Count(*objects, report_), top / "objects", "a scene")) {
      // The expanded size was counted before this loop, so a tree that is too large creates no
      // objects at all. Roots start at depth 1.
      for (size_t i = 0; i < objects->size(); ++i)
        BuildObject((*objects)[i], top / "objects" / i, nullptr, scopes_.front(), nullptr, 1);
    }
  }

  // Pass one for a template on its own: its tree as the scene's only root.
  void BuildTemplateAlone(const std::string& name) {
    // A template built alone has no scene around it, so its references into the scene cannot be
    // resolved. The flag is copied to each template scope as sceneRefsUnchecked.
    standalone_ = true;
    if (WithinLimit(templates_.CountTemplate(name, report_), Where{&file_, {}}, "a template"))
      Expand(name, Where{&file_, {}}, nullptr, nullptr, 1);
  }

  // Pass two: every component's fields, then the verdict.
  bool Finish() {
    // Indexing must wait until pass one is over; done earlier, it would miss objects and their
    // paths would not resolve.
    scopes_.front().IndexScene(scene_);
    for (const PendingRead& r : reads_) ReadComponent(r);
    report_.Deduplicate();
    return !report_.Failed();
  }

 private:
  // A component's JSON waiting for pass two, with the scope its references resolve in.
  struct PendingRead {
    Component* component;
    // Points into a parsed document: the caller's scene JSON or a template held by templates_.
    const json* fields;
    Where at;
    // The scope of the file that wrote the JSON, which for a "set" entry is the placing file and
    // not the template.
    const Scope* scope;
    bool listed;  // from a "components" list: "type" is not a field
  };

  // A tree that would expand past kMaxObjects is refused whole, naming the templates that grow it.
  bool WithinLimit(const TemplateLibrary::Expansion& e, const Where& at, const std::string& what) {
    // Exactly kMaxObjects is still allowed. Small files can grow large here: a template placing
    // ten of another, which places ten of a third, multiplies at each level.
    if (e.objects <= kMaxObjects) return true;
    std::string chain;
    for (const std::string& t : e.chain) chain += (chain.empty() ? "" : " -> ") + t;
    report_.Add(at, what + " of at most " + std::to_string(kMaxObjects) + " objects, placed templates counted in full",
                "more, through the templates " + chain);
    return false;
  }

  GameObject* BuildObject(const json& j, const Where& at, GameObject* parent, const Scope& scope,
                          const std::string* nameOverride, int depth) {
    // Bounds the recursion. A placed template costs one extra level: placed at depth 3, its root
    // is built at depth 4.
    if (depth > kMaxDepth) {
      report_.Add(at, "objects nested at most " + std::to_string(kMaxDepth) + " deep", "deeper nesting");
      return nullptr;
    }
    if (!j.is_object()) {
      report_.Add(at, "an object", DescribeValue(j));
      return nullptr;
    }
    // Placements split off before the key check below, because they allow two more keys.
    if (j.contains("template")) return Place(j, at, parent, scope, nameOverride, depth);
    for (auto k = j.begin(); k != j.end(); ++k)
      if (!IsObjectKey(k.key()))
        report_.Add(at / k.key(),
                    "a key of an object (name, tag, layer, active, position, rotation, scale, rect, components, "
                    "children, or template)",
                    Quote(k.key()));
    // A name is required only when no placement supplies one. If it is missing, the error is
    // reported and the object is still built as "GameObject", so that its components and children
    // are checked as well.
    const auto own = ReadName(j, at, nameOverride == nullptr);
    GameObject* go = SceneManager::CreateStaged(scene_, nameOverride ? *nameOverride : own.value_or("GameObject"),
                                                parent ? &parent->transform() : nullptr);
    ApplyPose(j, at, *go);
    Furnish(j, at, *go, scope, depth);
    return go;
  }

  // {"template": NAME, ...}: the template's tree, then the placement's overrides and additions.
  GameObject* Place(const json& j, const Where& at, GameObject* parent, const Scope& scope,
                    const std::string* nameOverride, int depth) {
    for (auto k = j.begin(); k != j.end(); ++k)
      if (!IsObjectKey(k.key()) && k.key() != "template" && k.key() != "set")
        report_.Add(at / k.key(),
                    "a key of a placed template (template, set, name, tag, layer, active, position, rotation, "
                    "scale, rect, components, children)",
                    Quote(k.key()));
    // BuildObject has already seen the "template" key, so the find cannot fail here.
    const auto name = ReadString(*j.find("template"), at / "template", report_);
    const auto own = ReadName(j, at, false);
    if (!name) return nullptr;
    // A name handed down from outside wins over this placement's own, and with neither the
    // template's name stays. If template A's root places B, naming the placement of A therefore
    // names the final object. The pointer into `own` is good for the duration of the Expand call.
    const std::string* rootName = nameOverride ? nameOverride : own ? &*own : nullptr;
    Scope* instance = nullptr;
    // A root that is not null means that Expand also set the instance, so it can be dereferenced
    // below.
    GameObject* root = Expand(*name, at / "template", parent, rootName, depth, &instance);
    if (!root) return nullptr;
    // Overrides go before the placement's own values, so for the root the latter win: a "set"
    // giving "@" the tag "A" beside a "tag" of "B" ends as "B". The instance was indexed before
    // Furnish runs, so "set" reaches only what the template brought, not the children added here.
    if (const auto set = j.find("set"); set != j.end()) Override(*set, at / "set", *instance, scope);
    ApplyPose(j, at, *root);
    // Additions belong to the placing file, so their references resolve in its scope and not in
    // the template's.
    Furnish(j, at, *root, scope, depth);
    return root;
  }

  // Builds template NAME under `parent` with its own reference scope.
  GameObject* Expand(const std::string& name, const Where& placedAt, GameObject* parent, const std::string* rootName,
                     int depth, Scope** instanceOut = nullptr) {
    // Only templates still being expanded are listed, so placing one twice side by side is fine.
    // If A places B and B places A, the list is A, B when A comes up again, and the message reads
    // "A -> B -> A".
    if (std::find(expanding_.begin(), expanding_.end(), name) != expanding_.end()) {
      std::string cycle;
      for (const std::string& t : expanding_) cycle += t + " -> ";
      report_.Add(placedAt, "a template that does not place itself", "the cycle " + cycle + name);
      return nullptr;
    }
    const TemplateFile* t = templates_.Get(name, placedAt, report_);
    if (!t) return nullptr;
    // The deque matters: adding at its end leaves references to older scopes valid. Callers up the
    // stack and queued reads hold such references, which a growing vector would break.
    Scope& instance = scopes_.emplace_back();
    instance.scene = &scopes_.front();
    instance.sceneRefsUnchecked = standalone_;
    expanding_.push_back(name);
    // The location starts over in the template's own file, so faults inside the template are
    // reported there and not at the placement.
    GameObject* root = BuildObject(*t->root, Where{&t->label, "/template"}, parent, instance, rootName, depth + 1);
    expanding_.pop_back();
    // The whole tree stands by now, nested placements included, and Override needs these paths as
    // soon as this returns.
    if (root) instance.IndexTemplate(*root);
    if (instanceOut) *instanceOut = &instance;
    return root;
  }

  // "set": {"@Part/Child": {"active": false, "Type": {"field": value}}} on a placed template.
  void Override(const json& set, const Where& at, const Scope& instance, const Scope& placing) {
    if (!set.is_object()) {
      report_.Add(at, "an object {\"@path\": {...}}", DescribeValue(set));
      return;
    }
    for (auto entry = set.begin(); entry != set.end(); ++entry) {
      const std::string& key = entry.key();
      const Where kat = at / key;
      // "@Cab/Door" looks up "Cab/Door" and "@" alone looks up the empty path, which is the root.
      // "@/Cab" is refused, since overrides stay inside the template.
      if (key.empty() || key[0] != '@' || (key.size() > 1 && key[1] == '/')) {
        report_.Add(kat, "a path \"@Part/Child\" inside the template (\"@\" is its root)", Quote(key));
        continue;
      }
      const auto target = instance.paths.find(std::string_view(key).substr(1));
      if (target == instance.paths.end()) {
        report_.Add(kat, "a path to an object of the template", Quote(key) + ", which names no object");
        continue;
      }
      const json& body = entry.value();
      if (!body.is_object()) {
        report_.Add(kat, "an object of pose values and component types", DescribeValue(body));
        continue;
      }
      GameObject& go = *target->second;
      // The whole body can be passed, because ApplyPose skips keys it does not know; the loop
      // below deals with those.
      ApplyPose(body, kat, go);
      for (auto f = body.begin(); f != body.end(); ++f) {
        if (IsPoseKey(f.key())) continue;
        Component* c = FirstComponentNamed(go, f.key());
        if (!c) {
          report_.Add(kat / f.key(),
                      "tag, layer, active, position, rotation, scale or a component of " + key + " (" +
                          ComponentNames(go) + ")",
                      Quote(f.key()));
        } else if (!f->is_object()) {
          report_.Add(kat / f.key(), "an object of field values", DescribeValue(*f));
        } else {
          // The template's own read of this component is already queued, so this one runs later
          // and its values win: a speed of 5 in the template and 8 here ends as 8. With nested
          // templates the outermost override is queued last.
          reads_.push_back({c, &*f, kat / f.key(), &placing, false});
        }
      }
    }
  }

  // Gives nothing for a missing name, one of the wrong type or an empty one, so callers have a
  // single fallback case. Only a missing name depends on `required`; the other two are reported
  // either way.
  std::optional<std::string> ReadName(const json& j, const Where& at, bool required) {
    const auto n = j.find("name");
    if (n == j.end()) {
      if (required) report_.Add(at, "a \"name\"", "none");
      return std::nullopt;
    }
    auto name = ReadString(*n, at / "name", report_);
    if (name && name->empty()) {
      report_.Add(at / "name", "a name that is not empty", "\"\"");
      return std::nullopt;
    }
    return name;
  }

  // Applies only the keys present, so a placement changes what it names and keeps the rest of the
  // template's pose. A value that fails to read is reported and leaves the old one.
  void ApplyPose(const json& j, const Where& at, GameObject& go) {
    for (auto k = j.begin(); k != j.end(); ++k) {
      const std::string& key = k.key();
      const Where w = at / key;
      if (key == "tag") {
        if (auto v = ReadString(*k, w, report_)) go.tag = std::move(*v);
      } else if (key == "layer") {
        if (auto v = ReadLayer(*k, w, report_)) go.layer = *v;
      } else if (key == "active") {
        if (auto v = ReadBool(*k, w, report_)) go.SetActive(*v);
      } else if (key == "position") {
        if (auto v = ReadVec3(*k, w, report_)) go.transform().SetLocalPosition(*v);
      } else if (key == "rotation") {
        if (auto v = ReadVec3(*k, w, report_)) go.transform().SetLocalEulerAngles(*v);
      } else if (key == "scale") {
        if (auto v = ReadScale(*k, w, report_)) go.transform().SetLocalScale(*v);
      }
    }
  }

  // "rect", "components" and "children" of an object or a placement.
  void Furnish(const json& j, const Where& at, GameObject& go, const Scope& scope, int depth) {
    // The rect is added before the listed components, which matches ObjectToJson printing the
    // first RectTransform as "rect".
    if (const auto rect = j.find("rect"); rect != j.end()) AddRect(*rect, at / "rect", go, scope);
    if (const auto list = j.find("components"); list != j.end()) AddComponents(*list, at / "components", go, scope);
    const auto children = j.find("children");
    if (children == j.end()) return;
    if (!children->is_array()) {
      report_.Add(at / "children", "an array of objects", DescribeValue(*children));
      return;
    }
    // Children share this object's scope: those a template brings use the template's, those added
    // by a placement use the placing file's.
    for (size_t i = 0; i < children->size(); ++i)
      BuildObject((*children)[i], at / "children" / i, &go, scope, nullptr, depth + 1);
  }

  void AddRect(const json& rect, const Where& at, GameObject& go, const Scope& scope) {
    const TypeInfo* type = Types().Find("RectTransform");
    // The type is looked up by name at run time, so a build that does not register it gets an
    // error on "rect" here.
    if (!type || !type->create) {
      report_.Add(at, "a registered RectTransform component type", "\"rect\" with none registered");
    } else if (!rect.is_object()) {
      report_.Add(at, "an object of RectTransform fields", DescribeValue(rect));
    } else if (Component* c = go.AddComponent(*type)) {
      // Queued as not listed, since a rect carries no "type" key. If no component was made,
      // nothing is queued.
      reads_.push_back({c, &rect, at, &scope, false});
    }
  }

  void AddComponents(const json& list, const Where& at, GameObject& go, const Scope& scope) {
    if (!list.is_array()) {
      report_.Add(at, "an array of components", DescribeValue(list));
      return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      const json& c = list[i];
      const Where ci = at / i;
      if (!c.is_object()) {
        report_.Add(ci, "a component {\"type\": T, ...}", DescribeValue(c));
        // A bad entry is skipped without stopping the list, and later entries keep their own index
        // in error locations.
        continue;
      }
      const auto t = c.find("type");
      if (t == c.end() || !t->is_string()) {
        report_.Add(ci / "type", "a component type name", t == c.end() ? "none" : DescribeValue(*t));
        continue;
      }
      const std::string& name = t->get_ref<const std::string&>();
      const TypeInfo* type = Types().Find(name);
      if (!type) {
        report_.Add(ci / "type", "a registered component type", Quote(name));
      } else if (name == "Transform") {
        // Each object already has its Transform, so a listed one is refused in favour of the pose
        // keys.
        report_.Add(ci / "type", "a component other than Transform (\"position\", \"rotation\", \"scale\" set it)",
                    Quote(name));
      } else if (!type->create) {
        report_.Add(ci / "type", "a component type that content can create", Quote(name));
      } else if (Component* made = go.AddComponent(*type)) {
        // The whole entry is queued, "type" included, and the last flag tells pass two to accept
        // that key.
        reads_.push_back({made, &c, ci, &scope, true});
      }
    }
  }

  void ReadComponent(const PendingRead& r) {
    Component* c = r.component;
    // "enabled" belongs to the component itself and is not one of its described fields, so it is
    // read here and then named to ReadFields as a known key.
    if (const auto e = r.fields->find("enabled"); e != r.fields->end())
      if (auto on = ReadBool(*e, r.at / "enabled", report_)) c->SetEnabled(*on);
    ReadContext ctx{*r.scope, report_, assets_, c};
    const auto describe = [c](Fields& f) { c->Describe(f); };
    // Only entries of a "components" list may carry "type"; for a rect or a "set" entry it is not
    // among the extra keys passed.
    if (r.listed)
      ReadFields(*r.fields, r.at, {"type", "enabled"}, describe, c->Type().name, ctx);
    else
      ReadFields(*r.fields, r.at, {"enabled"}, describe, c->Type().name, ctx);
  }

  Scene& scene_;
  Report report_;
  std::string file_;
  bool standalone_ = false;
  std::deque<Scope> scopes_;  // the scene's first, then one per placed template
  // The order is part of the result, as later reads override earlier ones on the same component.
  // Sorting or regrouping the queue would break "set".
  std::vector<PendingRead> reads_;
  std::vector<std::string> expanding_;  // templates being placed, outermost first
  // Owns the template JSON that queued reads point into, so a loaded template must stay where it
  // is until Finish is done.
  TemplateLibrary templates_;
  AssetFiles assets_;
};

}  // namespace
}  // namespace gw::content

namespace gw {

bool BuildSceneFromJson(std::string_view text, const std::string& fileLabel, Scene& scene,
                        std::vector<ContentError>& errors) {
  content::Builder builder(scene, errors, fileLabel);
  const auto doc = content::ParseJson(text, builder.file(), builder.report());
  // The parse fault is already in `errors`, and the scene has not been touched.
  if (!doc) return false;
  builder.BuildSceneFile(*doc, nullptr);
  // Must run while `doc` is still in scope, because the queued reads point into it.
  return builder.Finish();
}

bool BuildScene(const std::string& name, Scene& scene, std::vector<ContentError>& errors) {
  const std::filesystem::path relative = std::filesystem::path("scenes") / (name + ".json");
  content::Builder builder(scene, errors, ContentLabel(relative));
  std::string text;
  // The name is checked before the disk is touched, so an unusable one gets its own reason instead
  // of a read error.
  const std::string why = content::UsableName(name) ? content::ReadTextFile(ContentRoot() / relative, text)
                                                    : std::string("which is not a name inside scenes/");
  if (!why.empty()) {
    builder.report().Add(content::Where{&builder.file(), {}}, "a scene file " + builder.file(),
                         content::Quote(name) + ", " + why);
    return false;
  }
  const auto doc = content::ParseJson(text, builder.file(), builder.report());
  if (!doc) return false;
  // The file must name itself: scenes/Yard.json has to say "scene": "Yard", or the build fails.
  builder.BuildSceneFile(*doc, &name);
  return builder.Finish();
}

bool BuildTemplate(const std::string& name, Scene& scene, std::vector<ContentError>& errors) {
  content::Builder builder(scene, errors, ContentLabel(std::filesystem::path("templates") / (name + ".json")));
  // Nothing is read or parsed here, since the builder's template library loads the file by name
  // just as it does for a placement.
  builder.BuildTemplateAlone(name);
  return builder.Finish();
}

}  // namespace gw
