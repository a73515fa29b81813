// Helpers for the references a shell component gets from its scene: showing and hiding a
// referenced screen object, and reporting references the scene left unset.
#pragma once

#include <string_view>

#include "engine/core/core.h"

// Shows or hides `object`; an unset or destroyed reference does nothing (it was reported when
// the component woke).
void SetShown(const gw::Ref<gw::GameObject>& object, bool shown);

// Logs one error for every reference field of `component` that its scene left unset, naming
// the scene, the object path, the component type and the field. Returns how many it found.
int ReportUnsetRefs(gw::Component& component);
