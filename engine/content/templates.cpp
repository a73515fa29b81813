// Template files: found by name under templates/, parsed once per build, and checked for the
// {"template": {object}} shape.
#include <algorithm>

#include "engine/content/content_internal.h"

namespace gw::content {
bool UsableName(const std::string& name) {
  const std::filesystem::path p(name);
  return !name.empty() && p.is_relative() && std::find(p.begin(), p.end(), std::filesystem::path("..")) == p.end();
}

const TemplateFile* TemplateLibrary::Get(const std::string& name, const Where& placedAt, Report& report) {
  if (!UsableName(name)) {
    report.Add(placedAt, "a template name inside templates/ (\"vehicles/dump_truck\")", Quote(name));
    return nullptr;
  }
  const std::filesystem::path relative = std::filesystem::path("templates") / (name + ".json");
  auto [it, fresh] = files_.try_emplace(name);
  TemplateFile& t = it->second;
  if (fresh) {
    t.label = ContentLabel(relative);
    std::string text;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(ContentRoot() / relative, ec) ||
        !ReadTextFile(ContentRoot() / relative, text)) {
      t.missing = true;
    } else if (auto doc = ParseJson(text, t.label, report)) {
      t.doc = std::move(*doc);
      const Where top{&t.label, {}};
      if (!t.doc.is_object()) {
        report.Add(top, "an object {\"template\": {...}}", DescribeValue(t.doc));
      } else {
        for (auto k = t.doc.begin(); k != t.doc.end(); ++k)
          if (k.key() != "template") report.Add(top / k.key(), "only the key \"template\"", Quote(k.key()));
        const auto root = t.doc.find("template");
        if (root == t.doc.end() || !root->is_object())
          report.Add(top / "template", "the template's object", root == t.doc.end() ? "none" : DescribeValue(*root));
        else
          t.root = &*root;
      }
    }
  }
  if (t.missing) report.Add(placedAt, "a template file " + ContentLabel(relative), Quote(name) + ", which is missing");
  return t.root ? &t : nullptr;
}

}  // namespace gw::content
