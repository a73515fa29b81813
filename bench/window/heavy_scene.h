// A synthetic heavy scene for the renderer, shared by the window benchmark and the reference
// screenshot test: thousands of lit boxes, particles and a busy canvas under a shadowing sun.
#pragma once

namespace gw::bench {

struct HeavySceneDef {
  int objects = 2000;    // boxes in a grid, each with a material of its own
  int particles = 200;   // alive at once, over four systems
  int uiElements = 100;  // images (plain, rounded, filled) and texts
};

// Builds the scene in the active scene; the render module's components must be registered and
// the render and UI systems installed. Particles fill up after a second of frames.
void BuildHeavyScene(const HeavySceneDef& def = {});

}  // namespace gw::bench
