// The references the sand, lump and mud components need at the moment they act, and their
// mission controller; whatever the scene left unset is reported once per field and skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/core.h"

class GamePlayScript;

class NeededRefs {
 public:
  // The target of `ref`; when it is empty, the first call for `field` logs a content error
  // naming the object, the component type and the field.
  template <class T>
  T* Get(const gw::Component& who, const gw::Ref<T>& ref, std::string_view field) {
    T* target = ref.get();
    if (!target) ReportOnce(who, field, "field \"" + std::string(field) + "\" is not set");
    return target;
  }
  // The scene's mission controller (GamePlayScript::instance); reported once when missing.
  GamePlayScript* Controller(const gw::Component& who);

 private:
  void ReportOnce(const gw::Component& who, std::string_view key, std::string_view what);
  std::vector<std::string_view> reported_;  // keys are literals of the callers
};
