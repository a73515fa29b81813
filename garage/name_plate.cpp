// The name plate: its label goes into the shared text each time its object becomes active.
#include "garage/name_plate.h"

#include "shell/scene_refs.h"

void NamePlate::Describe(gw::Fields& f) {
  f("label", label);
  f("text", text);
}

void NamePlate::Awake() { ReportUnsetRefs(*this); }

void NamePlate::OnEnable() {
  if (gw::Text* t = text.get()) t->text = label;
}
