// The UI module's component types, registered for scene files.
#include "engine/ui/ui_internal.h"

namespace gw {

void RegisterUiComponents(Registry& registry) {
  registry.Register<RectTransform>();
  registry.Register<Canvas>();
  registry.Register<LayoutGroup>();
  registry.Register<Image>();
  registry.Register<Text>();
  registry.Register<Button>();
  registry.Register<Toggle>();
  registry.Register<HoldButton>();
  registry.Register<Slider>();
  registry.Register<ScrollStrip>();
  registry.Register<EventSystem>();
}

}  // namespace gw
