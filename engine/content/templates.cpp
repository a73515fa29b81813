// Template files: found by name under templates/, parsed once per build, and checked for the
// {"template": {object}} shape, and counted for the objects they expand to before any is built.
#include <algorithm>

#include "engine/content/content_internal.h"

namespace gw::content {
// Compares whole path components, so "a/../b" is refused while "a..b" passes. Empty and absolute
// names fail too, which keeps the joined path below templates/.
bool UsableName(const std::string& name) {
  const std::filesystem::path p(name);
  return !name.empty() && p.is_relative() && std::find(p.begin(), p.end(), std::filesystem::path("..")) == p.end();
}

// The entry is made before the file is read, so a failed load is remembered as well and its parse
// and shape problems are reported once, however often the name is used.
TemplateFile& TemplateLibrary::Load(const std::string& name, Report& report) {
  const std::filesystem::path relative = std::filesystem::path("templates") / (name + ".json");
  auto [it, fresh] = files_.try_emplace(name);
  TemplateFile& t = it->second;
  if (!fresh) return t;
  t.label = ContentLabel(relative);
  std::string text;
  t.unreadable = ReadTextFile(ContentRoot() / relative, text);
  std::optional<json> doc;
  if (t.unreadable.empty()) doc = ParseJson(text, t.label, report);
  if (!doc) return t;
  t.doc = std::move(*doc);
  const Where top{&t.label, {}};
  if (!t.doc.is_object()) {
    report.Add(top, "an object {\"template\": {...}}", DescribeValue(t.doc));
    return t;
  }
  // Extra keys are reported but do not stop the template from being used.
  for (auto k = t.doc.begin(); k != t.doc.end(); ++k)
    if (k.key() != "template") report.Add(top / k.key(), "only the key \"template\"", Quote(k.key()));
  // The root points into the document held by the same entry, so that document must stay unchanged
  // while the root is in use.
  const auto root = t.doc.find("template");
  if (root == t.doc.end() || !root->is_object())
    report.Add(top / "template", "the template's object", root == t.doc.end() ? "none" : DescribeValue(*root));
  else
    t.root = &*root;
  return t;
}

// An unreadable file is reported here, at each place that uses it, because Load only stores the
// reason. Null means there is no usable root.
const TemplateFile* TemplateLibrary::Get(const std::string& name, const Where& placedAt, Report& report) {
  if (!UsableName(name)) {
    report.Add(placedAt, "a template name inside templates/ (\"vehicles/dump_truck\")", Quote(name));
    return nullptr;
  }
  const TemplateFile& t = Load(name, report);
  if (!t.unreadable.empty())
    report.Add(placedAt, "a template file " + ContentLabel(std::filesystem::path("templates") / (name + ".json")),
               Quote(name) + ", " + t.unreadable);
  return t.root ? &t : nullptr;
}

namespace {
// Counts saturate just above the limit, so a runaway tree cannot overflow them.
size_t AddCapped(size_t a, size_t b) { return std::min(a + b, kMaxObjects + 1); }
}  // namespace

// Adds the objects below j to w. Array elements keep the depth of their array; only "children"
// goes one deeper.
void TemplateLibrary::Weigh(const json& j, int depth, Report& report, Weight& w) {
  if (depth > kMaxDepth) return;  // the build reports the nesting
  if (j.is_array()) {
    for (const json& e : j) Weigh(e, depth, report, w);
    return;
  }
  if (!j.is_object()) return;
  if (const auto t = j.find("template"); t == j.end()) {
    w.objects = AddCapped(w.objects, 1);
  } else if (t->is_string() && UsableName(t->get_ref<const std::string&>())) {
    const std::string& name = t->get_ref<const std::string&>();
    const size_t n = TemplateObjects(name, report);
    w.objects = AddCapped(w.objects, n);
    // Strictly greater: the first of equals stays, and a template that counts 0 is not recorded.
    if (n > w.heaviestObjects) {
      w.heaviestObjects = n;
      w.heaviest = name;
    }
  }
  if (const auto c = j.find("children"); c != j.end() && c->is_array()) Weigh(*c, depth + 1, report, w);
}

size_t TemplateLibrary::TemplateObjects(const std::string& name, Report& report) {
  if (const auto it = weights_.find(name); it != weights_.end()) return it->second.objects;  // 0 while counting
  // The zero entry ends cycles. If A holds one object plus B, and B one object plus A, then B sees
  // 0 for A and counts 1, and A counts 2.
  weights_.try_emplace(name);
  const TemplateFile& t = Load(name, report);
  Weight w;
  if (t.root) Weigh(*t.root, 1, report, w);
  weights_[name] = w;
  return w.objects;
}

// Follows the heaviest link from name to name, starting with the given one, and stops at a
// template without a link or at a repeated name.
std::vector<std::string> TemplateLibrary::HeaviestChain(std::string name) const {
  std::vector<std::string> chain;
  while (!name.empty() && std::find(chain.begin(), chain.end(), name) == chain.end()) {
    chain.push_back(name);
    const auto it = weights_.find(name);
    name = it == weights_.end() ? std::string() : it->second.heaviest;
  }
  return chain;
}

TemplateLibrary::Expansion TemplateLibrary::Count(const json& tree, Report& report) {
  Weight w;
  Weigh(tree, 1, report, w);
  return {w.objects, HeaviestChain(w.heaviest)};
}

TemplateLibrary::Expansion TemplateLibrary::CountTemplate(const std::string& name, Report& report) {
  if (!UsableName(name)) return {};
  // Braced initialisers run left to right, so the weights are filled in before the chain reads
  // them.
  return {TemplateObjects(name, report), HeaviestChain(name)};
}

}  // namespace gw::content
