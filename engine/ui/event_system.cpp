// EventSystem: the scene's handle on the selection (the element pressed last), and the drag
// threshold the pointer routing uses.
#include <algorithm>

#include "engine/ui/ui_internal.h"

namespace gw {

using namespace ui_detail;

EventSystem* EventSystem::current() {
  auto& list = State().eventSystems;
  std::erase_if(list, [](const Ref<EventSystem>& e) { return !e; });
  return list.empty() ? nullptr : list.back().get();
}

GameObject* EventSystem::currentSelectedGameObject() const { return State().selected.get(); }
void EventSystem::SetSelectedGameObject(GameObject* object) { State().selected = object; }

void EventSystem::Describe(Fields& f) { f("dragThreshold", dragThreshold); }

void EventSystem::OnEnable() { State().eventSystems.emplace_back(this); }
void EventSystem::OnDisable() {
  std::erase_if(State().eventSystems, [this](const Ref<EventSystem>& e) { return e.get() == this; });
}

GameObject* Ui::SelectedObject() { return State().selected.get(); }

}  // namespace gw
