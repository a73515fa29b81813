// Drawn glyphs of bound inputs: keycaps with their letter or arrow, pad face buttons in their
// colours, the d-pad, shoulder buttons and sticks, built as UI elements.
#pragma once

#include "engine/controls/controls.h"
#include "shell/ui_parts.h"

namespace control_glyphs {

// The glyph's width at `height` canvas units (keycaps widen with their label).
float Width(const gw::BindableInput& input, float height);
// Builds the glyph of `input` under `parent` at `spot` (its size is set from `height`).
gw::GameObject& Build(gw::Transform& parent, const gw::BindableInput& input, float height, ui_parts::Spot spot);
// A dim dash where nothing is bound.
gw::GameObject& BuildNone(gw::Transform& parent, float height, ui_parts::Spot spot);

}  // namespace control_glyphs
