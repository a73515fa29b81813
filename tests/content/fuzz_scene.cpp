// libFuzzer target: arbitrary bytes as a scene file, built into a throw-away scene; a good build
// is also printed and its wired calls run. Any crash or sanitizer report is a bug.
#include <cstddef>
#include <cstdint>

#include "engine/content/content.h"
#include "tests/content/test_components.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    gw::SetLogEcho(false);
    content_test::RegisterTestComponents();
    gw::SetContentRoot(GW_FUZZ_CONTENT);  // the "site" fixture: its templates can be placed
    return true;
  }();
  (void)ready;
  gw::Scene scene;
  std::vector<gw::ContentError> errors;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (gw::BuildSceneFromJson(text, "fuzz.json", scene, errors)) {
    (void)gw::SceneToJson(scene).dump();
    std::vector<gw::GameObject*> open(scene.roots().begin(), scene.roots().end());
    while (!open.empty()) {
      gw::GameObject* go = open.back();
      open.pop_back();
      for (content_test::Switch* s : go->GetComponents<content_test::Switch>()) s->Click();
      for (gw::Transform* child : go->transform().children()) open.push_back(&child->gameObject());
    }
  }
  for (const gw::ContentError& e : errors) (void)e.ToString();
  gw::ClearLog();
  return 0;
}
