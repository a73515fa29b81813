// Unset-reference reports: a Fields visitor over the component's own description that looks
// only at references and lists of references.
#include "shell/scene_refs.h"

#include <string>

// Tolerates empty references when showing objects, and finds them by passing a visitor to the
// component's own Describe. Describe hands its fields to the visitor, which logs and counts the
// empty ones; a reference missing from Describe therefore goes unreported.
void SetShown(const gw::Ref<gw::GameObject>& object, bool shown) {
  if (gw::GameObject* go = object.get()) go->SetActive(shown);
}

namespace {

class UnsetRefFinder final : public gw::SkipFields {
 public:
  explicit UnsetRefFinder(gw::Component& c) : component_(c) {}
  int found = 0;

  void VisitRef(std::string_view name, gw::RefBase& ref, const gw::RefTarget& target) override {
    if (!ref.GetObject()) Report(std::string(name), target);
  }
  void VisitRefList(std::string_view name, const gw::ListAccess& list, const std::function<gw::RefBase&(size_t)>& at,
                    const gw::RefTarget& target) override {
    // Each empty entry is reported by position, so the second of CheckMarks appears as
    // "CheckMarks[1]". A list with no entries reports nothing.
    for (size_t i = 0, n = list.size(); i < n; ++i)
      if (!at(i).GetObject()) Report(std::string(name) + "[" + std::to_string(i) + "]", target);
  }

 private:
  void Report(const std::string& field, const gw::RefTarget& target) {
    ++found;
    const gw::GameObject& go = component_.gameObject();
    // An object that belongs to no scene is still reported, with "?" as the scene name.
    const std::string scene = go.scene() ? go.scene()->name : std::string("?");
    gw::LogError(scene + ": " + go.Path() + " (" + component_.Type().name + "): field \"" + field + "\" needs a " +
                 target.typeName + " and is not set");
  }
  gw::Component& component_;
};

}  // namespace

int ReportUnsetRefs(gw::Component& component) {
  UnsetRefFinder finder(component);
  component.Describe(finder);
  return finder.found;
}
