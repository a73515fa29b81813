// TerrainScript: stamps a square patch of a terrain's height grid flat under its object every
// frame, and keeps the terrain's collider in step with the patch.
#pragma once

#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"

// Each frame writes the height worked out in the frame before (frame time × `val`, 0 at first)
// into a `size` × `size` block of the grid centred on the object's sample. A block that would
// reach past an edge of the grid makes no edit and leaves `desiredHeight` as it was.
class TerrainScript : public gw::Component {
  GW_COMPONENT(TerrainScript)
 public:
  float val = 0;              // height factor: the height written is val × the frame time
  gw::Ref<gw::Terrain> terr;  // the terrain to edit
  int hmWidth = 0;            // samples along X, read on the first run
  int hmHeight = 0;           // samples along Z, read on the first run
  int posXInTerrain = 0;      // grid column under the object
  int posYInTerrain = 0;      // grid row under the object
  int size = 50;              // side of the patch in samples
  float desiredHeight = 0;    // normalised height written into the patch next frame

  // "val", "terr", "hmWidth", "hmHeight", "posXInTerrain", "posYInTerrain", "size",
  // "desiredHeight".
  void Describe(gw::Fields& f) override;
  // Reads the grid's resolution; a missing terrain is reported once and the script stays idle.
  void Start() override;
  void Update() override;
};
